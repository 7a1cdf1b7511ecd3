// The real application in its own display: the local page, the bridge, the
// window's shape, hiding on close and the single instance.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchApp, launchAgain } from '../support/app.mjs';
import { startDisplay, startSessionBus } from '../support/display.mjs';
import { waitFor } from '../support/processes.mjs';
import { geometry, requestClose, sizeHints, windowIds } from '../support/x11.mjs';
import { tempHome } from '../support/app.mjs';

const USER_AGENT = 'Mozilla/5.0 (VantrelDesktop/0.1.0) AppleWebKit/605.1.15 (KHTML, like Gecko)';

describe('the application window', () => {
  let display, bus, app;

  before(async () => {
    display = await startDisplay();
    bus = await startSessionBus();
    app = await launchApp({ home: tempHome(), display: display.display, bus: bus.address });
    await waitFor(() => app.page.evaluate(() => document.readyState === 'complete'), { what: 'page load' });
  });

  after(async () => {
    await app?.close();
    await bus?.stop();
    await display?.stop();
  });

  test('opens the local start page from the asset origin', async () => {
    assert.equal(app.page.url(), 'app://localhost/index.html');
    assert.equal(await app.page.evaluate(() => location.origin), 'app://localhost');
  });

  test('answers a command called through the bridge', async () => {
    const answer = await app.page.evaluate(() =>
      window.__WEBSHELL__.core.invoke('is_installed_check').then((v) => ({ ok: v }), (e) => ({ error: e })));
    assert.deepEqual(answer, { ok: false });
  });

  test('a command outside the access table is refused before anything runs', async () => {
    const refusals = await app.page.evaluate(() => Promise.all(['no_such_command', 'x'.repeat(5000)].map((cmd) =>
      window.__WEBSHELL__.core.invoke(cmd).then((v) => ({ ok: v }), (e) => ({ error: e })))));
    assert.deepEqual(refusals, [
      { error: 'Command no_such_command not allowed by ACL' },
      { error: `Command ${'x'.repeat(5000)} not allowed by ACL` },
    ]);
  });

  test('every call settles at once, whatever the page passes as arguments', async () => {
    const outcomes = await app.page.evaluate(async () => {
      const invoke = window.__WEBSHELL__.core.invoke;
      const settled = (call) => Promise.race([
        call.then((v) => ({ ok: v }), (e) => ({ error: e })),
        new Promise((resolve) => setTimeout(() => resolve('pending'), 3000)),
      ]);
      const nest = (depth) => { let v = 1; for (let i = 0; i < depth; i++) v = [v]; return v; };
      const cyclic = {};
      cyclic.self = cyclic;
      return {
        deep: await settled(invoke('set_pending_count', { count: nest(3000) })),
        deepText: await settled(invoke('inject_into_local', { agentName: 'a', text: nest(3000) })),
        deepArgs: await settled(invoke('set_pending_count', nest(3000))),
        pastTheBound: await settled(invoke('set_pending_count', { count: nest(128) })),
        tooDeepToWrite: await settled(invoke('set_pending_count', { count: nest(1000000) })),
        cyclic: await settled(invoke('set_pending_count', cyclic)),
        bigint: await settled(invoke('set_pending_count', { count: 1n })),
        fn: await settled(invoke('set_pending_count', () => 1)),
        after: await settled(invoke('set_pending_count', { count: 3 })),
      };
    });
    const unreadable = (cmd) =>
      ({ error: `Command ${cmd} arguments cannot be read: parse error: nested deeper than 128 levels` });
    assert.deepEqual(outcomes.deep, unreadable('set_pending_count'));
    assert.deepEqual(outcomes.deepText, unreadable('inject_into_local'));
    assert.deepEqual(outcomes.deepArgs, unreadable('set_pending_count'));
    assert.deepEqual(outcomes.pastTheBound, unreadable('set_pending_count'));
    assert.deepEqual(outcomes.tooDeepToWrite,
      { error: 'Command set_pending_count arguments cannot be sent: Maximum call stack size exceeded' });
    assert.match(outcomes.cyclic.error, /^Command set_pending_count arguments cannot be sent: Converting circular/);
    assert.match(outcomes.bigint.error, /^Command set_pending_count arguments cannot be sent: .*BigInt/);
    assert.deepEqual(outcomes.fn, { error: 'Command set_pending_count arguments cannot be sent: not a JSON value' });
    assert.deepEqual(outcomes.after, { ok: null });
  });

  test('a command name that is not a string is refused, by the page API and by native', async () => {
    const outcomes = await app.page.evaluate(async () => {
      const invoke = window.__WEBSHELL__.core.invoke;
      const outcome = (call) => call.then((v) => ({ ok: v }), (e) => ({ error: e }));
      // Posted past the page API, as a page's own script could.
      const raw = new Promise((resolve) => {
        window.addEventListener('message', (e) => {
          if (e.data && e.data.__webshell === true && e.data.kind === 'answer' && e.data.id === 'raw-name') {
            resolve({ ok: e.data.ok, value: e.data.value });
          }
        });
        window.postMessage({ __webshell: true, kind: 'call', id: 'raw-name', cmd: ['is_installed_check'], args: '{}' }, '*');
        setTimeout(() => resolve('no answer'), 3000);
      });
      return {
        array: await outcome(invoke(['is_installed_check'])),
        object: await outcome(invoke({ toString: () => 'is_installed_check' })),
        missing: await outcome(invoke()),
        raw: await raw,
      };
    });
    assert.deepEqual(outcomes, {
      array: { error: 'Command name must be a string' },
      object: { error: 'Command name must be a string' },
      missing: { error: 'Command name must be a string' },
      raw: { ok: false, value: 'Command name must be a string' },
    });
  });

  test('every page reports the window user agent', async () => {
    assert.equal(await app.page.evaluate(() => navigator.userAgent), USER_AGENT);
  });

  test('the local page cannot read file:// addresses', async () => {
    const outcome = await app.page.evaluate(() =>
      fetch('file:///etc/hostname').then(() => 'read', () => 'refused'));
    assert.equal(outcome, 'refused');
  });

  test('the window is 1100 x 760, centred, and at least 720 x 520', async () => {
    const [id] = await windowIds(display.display, { visibleOnly: true });
    assert.ok(id, 'a visible window titled Vantrel');
    const g = await geometry(display.display, id);
    assert.equal(g.WIDTH, 1100);
    assert.equal(g.HEIGHT, 760);
    assert.equal(g.X, (1600 - 1100) / 2);
    assert.equal(g.Y, (1000 - 760) / 2);
    const hints = await sizeHints(display.display, id);
    assert.deepEqual(hints.min, [720, 520]);
    assert.equal(hints.max, null, 'no upper size limit');
  });

  test('a close request hides the window and the application keeps running', async () => {
    const [id] = await windowIds(display.display, { visibleOnly: true });
    await requestClose(display.display, id);
    await waitFor(async () => (await windowIds(display.display, { visibleOnly: true })).length === 0, {
      what: 'the window to hide',
    });
    assert.equal(app.proc.exitCode, null, 'still running');
    assert.equal(await app.page.evaluate(() => document.visibilityState), 'hidden');
  });

  test('a second launch brings the hidden window back and ends', async () => {
    assert.equal((await windowIds(display.display, { visibleOnly: true })).length, 0, 'hidden before');
    const second = await launchAgain(app);
    assert.deepEqual(second, { code: 0, signal: null });
    assert.equal(app.proc.exitCode, null, 'the first instance still runs');
    await waitFor(async () => (await windowIds(display.display, { visibleOnly: true })).length === 1, {
      what: 'the window to show again',
    });
  });

  test('quitting from the page ends the process with code 0', async () => {
    app.page.evaluate(() => { window.__WEBSHELL__.core.invoke('quit_app'); }).catch(() => {});
    assert.deepEqual(await app.exited, { code: 0, signal: null });
  });
});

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
    const answer = await app.page.evaluate(() =>
      window.__WEBSHELL__.core.invoke('no_such_command').then((v) => ({ ok: v }), (e) => ({ error: e })));
    assert.deepEqual(answer, { error: 'Command no_such_command not allowed by ACL' });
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

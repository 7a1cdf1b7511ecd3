// Pages of the service and of other hosts in the real window: the bridge
// stamps each call with the caller's own origin, subframes have no path to
// native, and remote pages cannot reach the local pages.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchApp, tempHome } from '../support/app.mjs';
import { startDisplay, startSessionBus } from '../support/display.mjs';
import { html, startService } from '../support/service.mjs';
import { makeCertificates, trustInWebEngine } from '../support/tls.mjs';
import { sleep, waitFor } from '../support/processes.mjs';

const HOSTS = ['app.vantrel.ai', 'evil.example'];

const ROUTES = {
  '/plain.html': html('<p>plain</p>'),
  '/frame.html': html('<iframe id="child" src="https://evil.example/plain.html"></iframe>'),
  '/embed.html': html(`<iframe id="local" src="app://localhost/"></iframe>
    <script>
      window.checks = {};
      const s = document.createElement('script');
      s.src = 'app://localhost/main.js';
      s.onload = () => { checks.script = 'loaded'; };
      s.onerror = () => { checks.script = 'blocked'; };
      document.head.append(s);
      fetch('app://localhost/index.html').then(() => { checks.fetch = 'loaded'; }, () => { checks.fetch = 'blocked'; });
    </script>`),
};

// Posts a call the way the page API does and waits for its answer, if any.
function rawCall(page, message, waitMs = 1500) {
  return page.evaluate((m, ms) => new Promise((resolve) => {
    const onAnswer = (e) => {
      if (e.data && e.data.__webshell === true && e.data.kind === 'answer' && e.data.id === m.id) {
        resolve({ ok: e.data.ok, value: e.data.value });
      }
    };
    window.addEventListener('message', onAnswer);
    window.postMessage(Object.assign({ __webshell: true, kind: 'call', args: '{}' }, m), '*');
    setTimeout(() => resolve('no answer'), ms);
  }), message, waitMs);
}

const invoke = (target, cmd) => target.evaluate((c) =>
  window.__WEBSHELL__.core.invoke(c).then((v) => ({ ok: v }), (e) => ({ error: e })), cmd);

describe('remote pages in the window', () => {
  let display, bus, service, app;

  before(async () => {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'vantrel-remote-'));
    const home = tempHome();
    const tls = makeCertificates(dir, HOSTS);
    trustInWebEngine(home, tls.ca);
    service = await startService({ dir, tls, routes: ROUTES });
    display = await startDisplay();
    bus = await startSessionBus();
    app = await launchApp({
      home, display: display.display, bus: bus.address, servedHosts: HOSTS, serviceAddress: service.address,
    });
  });

  after(async () => {
    await app?.close();
    await service?.stop();
    await bus?.stop();
    await display?.stop();
  });

  test('a page of the main host is admitted under its own origin', async () => {
    await app.page.goto('https://app.vantrel.ai/plain.html?q=1#h');
    assert.deepEqual(await invoke(app.page, 'is_installed_check'), { ok: false });
  });

  test('a page of another host is refused, whatever address its message claims', async () => {
    await app.page.goto('https://evil.example/plain.html');
    assert.deepEqual(await invoke(app.page, 'is_installed_check'),
      { error: 'Command is_installed_check not allowed by ACL' });
    const spoofed = await rawCall(app.page, { id: 'spoof', cmd: 'is_installed_check', url: 'app://localhost/' });
    assert.deepEqual(spoofed, { ok: false, value: 'Command is_installed_check not allowed by ACL' });
  });

  test('a cross-origin subframe has no bridge and no way through its parent', async () => {
    await app.page.goto('https://app.vantrel.ai/frame.html');
    const child = await waitFor(() => app.page.frames().find((f) => f.url().startsWith('https://evil.example/')),
      { what: 'the subframe' });
    assert.equal(await child.evaluate(() => typeof window.__WEBSHELL__), 'undefined');
    // The parent listens for any answer to a call its child forges.
    const heard = app.page.evaluate(() => new Promise((resolve) => {
      window.addEventListener('message', (e) => {
        if (e.data && e.data.kind === 'answer' && e.data.id === 'forged') resolve('answered');
      });
      setTimeout(() => resolve('no answer'), 2000);
    }));
    await child.evaluate(() => parent.postMessage(
      { __webshell: true, kind: 'call', id: 'forged', cmd: 'is_installed_check', args: '{}' }, '*'));
    assert.equal(await heard, 'no answer');
  });

  test('a remote page can neither frame nor load the local pages', async () => {
    await app.page.goto('https://app.vantrel.ai/embed.html');
    const checks = await waitFor(() => app.page.evaluate(() =>
      (window.checks.script && window.checks.fetch ? window.checks : null)), { what: 'the load checks' });
    assert.deepEqual(checks, { script: 'blocked', fetch: 'blocked' });
    await sleep(500);
    for (const frame of app.page.frames().slice(1)) {
      assert.ok(!frame.url().startsWith('app://'), `a subframe shows ${frame.url()}`);
    }
    const asked = service.requests().map((r) => r.url);
    assert.ok(asked.includes('/embed.html'));
  });

  test('a remote page may send the window home to the start page, and to nothing else local', async () => {
    await app.page.goto('https://app.vantrel.ai/plain.html');
    await app.page.evaluate(() => { location.replace('app://localhost/main.js'); });
    await sleep(1000);
    assert.ok(!app.page.url().startsWith('app://'), `the window shows ${app.page.url()}`);

    await app.page.goto('https://app.vantrel.ai/plain.html');
    await Promise.all([app.page.waitForNavigation(), app.page.evaluate(() => { location.replace('app://localhost/'); })]);
    assert.equal(app.page.url(), 'app://localhost/');
    assert.deepEqual(await invoke(app.page, 'is_installed_check'), { ok: false });
  });
});

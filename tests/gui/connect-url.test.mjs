// The start page in the real window, with a running daemon whose connect URL
// is script: neither the URL in the connect file nor the one the daemon hands
// out is followed unless it leads to the service's pages, so nothing runs in
// the local page, which may call every native command.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchApp } from '../support/app.mjs';
import { startDisplay, startSessionBus } from '../support/display.mjs';
import { html, startService } from '../support/service.mjs';
import { makeCertificates, trustInWebEngine } from '../support/tls.mjs';
import { sleep, waitFor } from '../support/processes.mjs';
import { daemonHome, startDaemon, stopDaemons } from '../support/status-bar.mjs';

const HOSTS = ['app.vantrel.ai'];
const DISK_PATH = '/api/connect/DISK-7';
// Were it run, it would mark the page and ask the daemon for its activity
// through the bridge, which the daemon's request log shows.
const SCRIPT_URL = "javascript:void(window.__ran=1,window.__WEBSHELL__.core.invoke('local_activity',{limit:321}))";

describe('connect URLs that are script', () => {
  let dir, display, bus, service, home, daemon, app;

  const writeConnectFile = (url) =>
    writeFileSync(path.join(home.data, 'connect_info.json'), JSON.stringify({ url }));
  const actions = () => home.requests().map((r) => r.action);
  const screenText = () => app.page.evaluate(() => document.body.innerText);

  before(async () => {
    dir = mkdtempSync(path.join(os.tmpdir(), 'vantrel-connect-url-'));
    const tls = makeCertificates(dir, HOSTS);
    service = await startService({ dir, tls, routes: { [DISK_PATH]: html('<p>dashboard</p>') } });
    display = await startDisplay();
    bus = await startSessionBus();
    home = daemonHome();
    trustInWebEngine(home.home, tls.ca);
    // Every request, refresh_connect_code among them, gets the script URL.
    daemon = await startDaemon(home, { replies: [{ write: [`${JSON.stringify({ result: { url: SCRIPT_URL } })}\n`] }] });
    writeConnectFile(SCRIPT_URL);
    app = await launchApp({
      home: home.home, display: display.display, bus: bus.address, servedHosts: HOSTS,
      serviceAddress: service.address, extra: home.env(),
    });
  });

  after(async () => {
    await app?.close();
    if (home) stopDaemons(home);
    daemon?.kill();
    await service?.stop();
    await bus?.stop();
    await display?.stop();
    if (home) rmSync(home.home, { recursive: true, force: true });
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  test('one in the connect file is no connect URL: the reconnecting screen, and nothing runs', async () => {
    // Several passes of the reconnecting loop, each reading the file again.
    await sleep(5000);
    const seen = { ran: await app.page.evaluate(() => window.__ran), actions: actions(), url: app.page.url() };
    assert.deepEqual(seen, { ran: undefined, actions: ['resume'], url: 'app://localhost/index.html' });
    assert.match(await screenText(), /Reconnecting your agent/);
  });

  test('one from the daemon is no fresh URL: the window goes to the one on disk', async () => {
    writeConnectFile(`https://app.vantrel.ai${DISK_PATH}`);
    await waitFor(() => app.page.url() === `https://app.vantrel.ai${DISK_PATH}`, {
      what: 'the window to show the connect URL on disk', timeoutMs: 30000,
    });
    assert.ok(actions().includes('refresh_connect_code'), actions().join(' '));
    assert.ok(!actions().includes('local_activity'), actions().join(' '));
    assert.deepEqual(service.requests().map((r) => r.url).filter((u) => u !== '/favicon.ico'), [DISK_PATH]);
  });
});

// The status bar of the real application, read and clicked over D-Bus the
// way a desktop's status bar does, with the stand-in daemon, launcher,
// launchctl and osascript in a temporary HOME.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { launchAgain, launchApp } from '../../support/app.mjs';
import { startDisplay, startSessionBus } from '../../support/display.mjs';
import { waitFor } from '../../support/processes.mjs';
import { requestClose, windowIds } from '../../support/x11.mjs';
import { daemonHome, isAlive, startDaemon, startOrigin, startWatcher, statusItem, stopDaemons } from '../../support/status-bar.mjs';

const GREEN = '#34c759';
const RED = '#ff453a';
// The watcher looks every 5 seconds; a change shows within two periods.
const WATCH = { timeoutMs: 15000 };

describe('the status bar over D-Bus', () => {
  let display, bus, watcher, home, daemon, origin, app, item;

  const visibleWindows = () => windowIds(display.display, { visibleOnly: true });
  const hideWindow = async () => {
    const [id] = await visibleWindows();
    if (id) await requestClose(display.display, id);
    await waitFor(async () => (await visibleWindows()).length === 0, { what: 'the window to hide' });
  };

  before(async () => {
    display = await startDisplay();
    bus = await startSessionBus();
    watcher = await startWatcher(bus.address);
    home = daemonHome();
    daemon = await startDaemon(home);
    origin = await startOrigin();
    app = await launchApp({
      home: home.home, display: display.display, bus: bus.address,
      extra: { ...home.env(), VANTREL_BASE_URL: origin.url },
    });
    item = statusItem(bus.address, await watcher.firstItem());
  });

  after(async () => {
    await app?.close();
    if (home) stopDaemons(home);
    daemon?.kill();
    await origin?.stop();
    await watcher?.stop();
    await bus?.stop();
    await display?.stop();
    if (home) rmSync(home.home, { recursive: true, force: true });
  });

  test('shows the green dot with the tooltip "Vantrel" until the watcher looks', () => {
    assert.equal(item.tooltip(), 'Vantrel');
    const pixmap = item.largestPixmap();
    assert.equal(pixmap.opaque, 1248);
    assert.deepEqual(pixmap.colours, { [GREEN]: 1248 });
    assert.equal(pixmap.partly_transparent, 0);
  });

  test('leaves its one trace line in the data folder', () => {
    const trace = readFileSync(path.join(home.data, '.setup-trace.log'), 'utf8');
    const form = /^setup\(\) fired at \{ tv_sec: \d+, tv_nsec: \d+ \}  HOME=(.*)  cwd=Some\("(.*)"\)  alive_pre=true  is_installed=true\n$/;
    const m = form.exec(trace);
    assert.ok(m, trace);
    assert.equal(m[1], home.home);
    assert.equal(m[2], home.home);
  });

  test('asks the daemon to resume at start', async () => {
    // The page may ask the daemon things of its own; the hook's request is the resume.
    const request = await waitFor(() => home.requests().find((r) => r.action === 'resume'), {
      what: 'the resume request',
    });
    assert.deepEqual(Object.keys(request), ['action', 'actor', 'id']);
    assert.equal(request.action, 'resume');
    assert.equal(request.actor, 'desktop_open');
    assert.match(request.id, /^tray_\d+$/);
  });

  test('offers the eight entries of its menu, all enabled', () => {
    const entries = item.layout().children.map((c) => (c.type === 'separator' ? '---' : `${c.label}|${c.enabled}`));
    assert.deepEqual(entries, [
      'Go to dashboard|true', '---', 'Inspect daemon (live log)|true', '---',
      'Switch provider\u2026|true', 'Uninstall Vantrel\u2026|true', '---', 'Quit Vantrel|true',
    ]);
  });

  test('turns to "Vantrel — Running" once the watcher has seen the daemon', async () => {
    await waitFor(() => item.tooltip() === 'Vantrel \u2014 Running', { what: 'the running tooltip', ...WATCH });
    assert.deepEqual(item.largestPixmap().colours, { [GREEN]: 1248 });
  });

  test('"Go to dashboard" brings the hidden window back', async () => {
    await hideWindow();
    item.click('Go to dashboard');
    await waitFor(async () => (await visibleWindows()).length === 1, { what: 'the window to show' });
  });

  test('"Inspect daemon (live log)" hands the inspector to osascript', async () => {
    item.click('Inspect daemon (live log)');
    const [source] = await waitFor(() => home.osascriptSources().length && home.osascriptSources(), {
      what: 'osascript to be started',
    });
    assert.ok(source.startsWith('tell application "Terminal" to do script "clear; '), source);
    assert.ok(source.includes(`$(cat '${home.data}/daemon.pid' 2>/dev/null || echo unknown)`), source);
    assert.ok(source.endsWith(`tail -n 100 -f '${home.data}/daemon.log'"\ntell application "Terminal" to activate`), source);
  });

  test('a daemon that dies while installed: red dot, a boot, the start page again', async () => {
    await app.page.evaluate(() => { window.__before_restart = true; });
    const bootsBefore = home.launcherCalls().length;
    process.kill(home.daemonPid(), 'SIGKILL');

    await waitFor(() => item.tooltip() === 'Vantrel \u2014 Stopped', { what: 'the stopped tooltip', ...WATCH });
    assert.deepEqual(item.largestPixmap().colours, { [RED]: 1248 });
    await waitFor(() => home.launcherCalls().length === bootsBefore + 1, { what: 'the boot' });
    assert.equal(home.launcherCalls().at(-1), '--background skip_self_update=1 noninteractive=1');
    await waitFor(() => app.page.evaluate(() => window.__before_restart === undefined), { what: 'the page to reload' });
    assert.ok(app.page.url().startsWith('app://localhost/'), app.page.url());

    // The launcher brought it back: green again at the next look.
    await waitFor(() => item.tooltip() === 'Vantrel \u2014 Running', { what: 'the running tooltip', ...WATCH });
    assert.deepEqual(item.largestPixmap().colours, { [GREEN]: 1248 });
  });

  test('a daemon that stops after an uninstall sends the page to "/setup"', async () => {
    const bootsBefore = home.launcherCalls().length;
    rmSync(home.script);
    process.kill(home.daemonPid(), 'SIGKILL');
    await waitFor(() => origin.paths.includes('/setup'), { what: 'the setup page to be asked for', ...WATCH });
    await waitFor(() => app.page.url() === `${origin.url}/setup`, { what: 'the window on the setup page' });
    assert.equal(item.tooltip(), 'Vantrel \u2014 Stopped');
    assert.equal(home.launcherCalls().length, bootsBefore, 'no boot');
  });

  test('a reopen while the window shows does nothing, even with the daemon down', async () => {
    home.install();
    const bootsBefore = home.launcherCalls().length;
    await app.page.evaluate(() => { window.__before_reopen = true; });
    assert.deepEqual(await launchAgain(app), { code: 0, signal: null });
    assert.equal(await app.page.evaluate(() => window.__before_reopen), true);
    assert.equal(home.launcherCalls().length, bootsBefore);
  });

  test('a reopen with the window hidden shows it, boots the daemon and reloads the start page', async () => {
    await hideWindow();
    const bootsBefore = home.launcherCalls().length;
    assert.deepEqual(await launchAgain(app), { code: 0, signal: null });
    await waitFor(async () => (await visibleWindows()).length === 1, { what: 'the window to show' });
    await waitFor(() => home.launcherCalls().length === bootsBefore + 1, { what: 'the boot' });
    await waitFor(() => app.page.url().startsWith('app://localhost/'), { what: 'the start page' });
  });

  test('"Quit Vantrel" asks the daemon to quit, unloads the launch job and exits with 0', async () => {
    await waitFor(() => item.tooltip() === 'Vantrel \u2014 Running', { what: 'the daemon back', ...WATCH });
    const requestsBefore = home.requests().length;
    item.click('Quit Vantrel');
    assert.deepEqual(await app.exited, { code: 0, signal: null });
    const quit = home.requests().slice(requestsBefore).filter((r) => r.action === 'quit');
    assert.equal(quit.length, 1);
    assert.equal(quit[0].action, 'quit');
    assert.equal(quit[0].actor, 'desktop_tray');
    assert.match(quit[0].id, /^tray_\d+$/);
    const uid = process.getuid();
    assert.deepEqual(home.launchctlCalls(), [
      `bootout\tgui/${uid}/com.vantrel.daemon`, `disable\tgui/${uid}/com.vantrel.daemon`,
    ]);
    assert.ok(isAlive(home.daemonPid()), 'the stand-in itself only answers');
  });
});

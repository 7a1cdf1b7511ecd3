// A start with the daemon installed and running: the window goes straight
// to a fresh connect URL and the status bar shows the green dot; a second
// launch brings the hidden window back; a killed daemon turns the dot red,
// is booted again and the window finds its way back to the dashboard; and
// the status-bar menu, down to "Quit Vantrel".
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchAgain } from '../support/app.mjs';
import { waitFor } from '../support/processes.mjs';
import { inspectorAppleScript } from '../support/e2e/inspector.mjs';
import { closeWindow, followAddresses, screenText, visibleWindows, waitForAddress, waitForText,
  waitForWindow } from '../support/e2e/screen.mjs';
import { CODES, LOCAL_ORIGIN, WEB_ORIGIN } from '../support/e2e/service-content.mjs';
import { ending } from '../support/e2e/application.mjs';
import { useSession } from '../support/e2e/session.mjs';

const DASHBOARD = `${WEB_ORIGIN}/dashboard`;
const RUNNING = 'Vantrel \u2014 Running';
const STOPPED = 'Vantrel \u2014 Stopped';
const dot = (colour) => ({ [colour]: 1248 });
const GREEN = dot('#34c759');
const RED = dot('#ff453a');
// The watcher looks every 5 seconds; a change shows well within 30, even on a busy machine.
const WATCH = { timeoutMs: 30000 };

describe('a start with the daemon installed and running', () => {
  const session = useSession({ prepare: (home) => home.installByHand() });

  const trayShows = (tooltip) => waitFor(() => session.app.tray.tooltip() === tooltip, {
    what: `the tooltip "${tooltip}"`, ...WATCH,
  });
  const trayColours = () => session.app.tray.largestPixmap().colours;

  test('the window goes straight to a fresh connect URL and the dashboard', async () => {
    const { service, home, app } = session;
    await waitForAddress(app.page, DASHBOARD);
    const paths = service.paths().filter((p) => p !== '/favicon.ico');
    assert.deepEqual(paths, [`/api/connect/${CODES.fresh}`, '/dashboard']);
    const refresh = home.daemonRequests().filter((r) => r.action === 'refresh_connect_code');
    assert.equal(refresh.length, 1);
    assert.equal(refresh[0].actor, 'desktop_boot');
    await waitForText(app.page, `daemon_status answered {"alive":true,"pid":${home.daemonPid()},`);
  });

  test('the status bar shows the green dot with "Vantrel — Running"', async () => {
    await trayShows(RUNNING);
    assert.deepEqual(trayColours(), GREEN);
  });

  test('a second launch while the window is hidden brings it back as it was', async () => {
    const { desktop, app } = session;
    await app.page.evaluate(() => { window.__e2e_same_page = true; });
    await closeWindow(desktop.display);
    assert.equal(app.proc.exitCode, null, 'closing only hides the window');
    assert.deepEqual(await launchAgain(app), { code: 0, signal: null });
    await waitForWindow(desktop.display);
    assert.equal(app.page.url(), DASHBOARD);
    assert.equal(await app.page.evaluate(() => window.__e2e_same_page), true, 'the page was not reloaded');
  });

  test('a killed daemon: the red dot, a boot, the start page and then the dashboard again', async () => {
    const { home, app } = session;
    const killed = home.daemonPid();
    const boots = home.launcherCalls().length;
    const addresses = followAddresses(app.page);
    process.kill(killed, 'SIGKILL');

    await trayShows(STOPPED);
    assert.deepEqual(trayColours(), RED);
    await waitFor(() => home.launcherCalls().length === boots + 1, { what: 'the daemon to be booted' });
    assert.equal(home.launcherCalls().at(-1), '--background skip_self_update=1 noninteractive=1');
    await waitFor(() => addresses.includes(DASHBOARD), { what: 'the dashboard again', timeoutMs: 30000 });
    const startPage = addresses.findIndex((a) => a.startsWith(`${LOCAL_ORIGIN}/`));
    assert.ok(startPage >= 0 && startPage < addresses.indexOf(DASHBOARD), addresses.join(' '));

    await trayShows(RUNNING);
    assert.deepEqual(trayColours(), GREEN);
    const revived = home.daemonPid();
    assert.notEqual(revived, killed);
    assert.deepEqual(home.runningDaemons(), [revived]);
  });

  test('"Go to dashboard" brings the hidden window back and tells the dashboard', async () => {
    const { desktop, app } = session;
    await waitForAddress(app.page, DASHBOARD);
    await waitForText(app.page, 'daemon_status answered');
    await closeWindow(desktop.display);
    app.tray.click('Go to dashboard');
    await waitForWindow(desktop.display);
    await waitForText(app.page, 'event vantrel://nav "dashboard"');
    assert.equal(app.page.url(), DASHBOARD);
  });

  test('"Switch provider…" moves the dashboard to the service\'s "/setup?mode=switch"', async () => {
    const { service, desktop, app } = session;
    await closeWindow(desktop.display);
    app.tray.click('Switch provider\u2026');
    await waitForAddress(app.page, `${service.nativeBaseUrl}/setup?mode=switch`);
    assert.equal((await visibleWindows(desktop.display)).length, 1, 'the window is shown');
    assert.ok(service.paths().includes('/setup?mode=switch'));
    assert.ok((await screenText(app.page)).includes('Switch provider'));
  });

  test('"Inspect daemon (live log)" hands the exact inspector script to osascript', async () => {
    const { home, app } = session;
    app.tray.click('Inspect daemon (live log)');
    const sources = await waitFor(() => home.osascriptSources().length && home.osascriptSources(), {
      what: 'osascript to be started',
    });
    assert.deepEqual(sources, [inspectorAppleScript(home.data)]);
  });

  test('"Quit Vantrel" asks the daemon to quit, unloads the launch job and exits with 0', async () => {
    const { home, app } = session;
    const before = home.daemonRequests().length;
    app.tray.click('Quit Vantrel');
    assert.deepEqual(await ending(app), { code: 0, signal: null });
    const quit = home.daemonRequests().slice(before);
    assert.deepEqual(quit.map((r) => [r.action, r.actor]), [['quit', 'desktop_tray']]);
    assert.match(quit[0].id, /^tray_\d+$/);
    const uid = process.getuid();
    assert.deepEqual(home.launchctlCalls(), [
      `bootout\tgui/${uid}/com.vantrel.daemon`, `disable\tgui/${uid}/com.vantrel.daemon`,
    ]);
  });
});

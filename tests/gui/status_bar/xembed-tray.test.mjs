// The status-bar icon in a real XEmbed tray host (trayer), as a user sees and
// clicks it; screenshots of the icon and of its open menu are kept for a
// person to look at.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdirSync, rmSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { launchApp, repoRoot } from '../../support/app.mjs';
import { startDisplay, startSessionBus } from '../../support/display.mjs';
import { sleep, start, stop, waitFor } from '../../support/processes.mjs';
import { requestClose, screenshot, windowIds } from '../../support/x11.mjs';
import { daemonHome, startDaemon, stopDaemons } from '../../support/status-bar.mjs';

const run = promisify(execFile);
const shots = process.env.GUI_SCREENSHOT_DIR ?? path.join(repoRoot, 'artifacts', 'status-bar');

// The icon's window inside trayer's panel, with its place on the screen.
async function trayIconWindow(display) {
  const { stdout } = await run('xwininfo', ['-root', '-tree', '-display', display]);
  const line = stdout.split('\n').find((l) => l.includes('("vantrel-desktop"') && /^\s{8,}0x/.test(l));
  if (!line) return null;
  const m = /(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)/.exec(line);
  return m && { width: +m[1], height: +m[2], x: +m[3], y: +m[4] };
}

// Mapped top-level windows of the application other than the main window:
// its popup menus.
async function openPopups(display, mainId) {
  const { stdout } = await run('xwininfo', ['-root', '-children', '-display', display]);
  const ids = stdout.split('\n').filter((l) => l.includes('("vantrel-desktop"')).map((l) => l.trim().split(' ')[0]);
  const popups = [];
  for (const id of ids.filter((i) => Number(i) !== Number(mainId))) {
    const info = await run('xwininfo', ['-id', id, '-display', display]);
    if (info.stdout.includes('Map State: IsViewable')) popups.push(id);
  }
  return popups;
}

async function pixelAt(file, x, y) {
  const { stdout } = await run('convert', [file, '-format', `%[fx:int(255*p{${x},${y}}.r)],%[fx:int(255*p{${x},${y}}.g)],%[fx:int(255*p{${x},${y}}.b)]`, 'info:']);
  return stdout.trim();
}

describe('the status-bar icon in an XEmbed tray', () => {
  let display, bus, trayer, home, daemon, app, icon;
  const xdotool = (...args) => run('xdotool', args, { env: { ...process.env, DISPLAY: display.display } });
  const centre = () => [icon.x + Math.floor(icon.width / 2), icon.y + Math.floor(icon.height / 2)];
  const iconPixel = async (name) => {
    const file = path.join(shots, name);
    await screenshot(display.display, file);
    return pixelAt(file, ...centre());
  };

  before(async () => {
    mkdirSync(shots, { recursive: true });
    display = await startDisplay();
    bus = await startSessionBus();  // no StatusNotifierWatcher on it: Qt embeds the icon
    trayer = start('trayer', ['--edge', 'top', '--align', 'right', '--widthtype', 'request', '--height', '32',
      '--SetDockType', 'false', '--transparent', 'false', '--tint', '0xffffff'], {
      env: { ...process.env, DISPLAY: display.display },
    });
    home = daemonHome();
    daemon = await startDaemon(home);
    app = await launchApp({ home: home.home, display: display.display, bus: bus.address, extra: home.env() });
    icon = await waitFor(() => trayIconWindow(display.display), { what: 'the icon in the tray', timeoutMs: 30000 });
  });

  after(async () => {
    await app?.close();
    if (home) stopDaemons(home);
    daemon?.kill();
    await stop(trayer);
    await bus?.stop();
    await display?.stop();
    if (home) rmSync(home.home, { recursive: true, force: true });
  });

  test('shows the green dot while the daemon runs', async () => {
    assert.equal(await iconPixel('tray-running.png'), '52,199,89');
  });

  test('a left click opens the menu', async () => {
    const [mainId] = await windowIds(display.display, { visibleOnly: true });
    assert.deepEqual(await openPopups(display.display, mainId), []);
    await xdotool('mousemove', ...centre().map(String), 'click', '1');
    await waitFor(async () => (await openPopups(display.display, mainId)).length === 1, { what: 'the menu to open' });
    await sleep(300);  // let it paint before the picture
    await screenshot(display.display, path.join(shots, 'tray-menu.png'));
    await xdotool('key', 'Escape');
    await waitFor(async () => (await openPopups(display.display, mainId)).length === 0, { what: 'the menu to close' });
  });

  test('a double click brings the hidden window back', async () => {
    const [id] = await windowIds(display.display, { visibleOnly: true });
    await requestClose(display.display, id);
    await waitFor(async () => (await windowIds(display.display, { visibleOnly: true })).length === 0, {
      what: 'the window to hide',
    });
    await xdotool('mousemove', ...centre().map(String), 'click', '--repeat', '2', '--delay', '100', '1');
    await waitFor(async () => (await windowIds(display.display, { visibleOnly: true })).includes(id), {
      what: 'the window to show',
    });
  });

  test('turns red once the daemon has died', async () => {
    process.kill(home.daemonPid(), 'SIGKILL');
    await waitFor(async () => (await iconPixel('tray-stopped.png')) === '255,69,58', {
      what: 'the red dot', timeoutMs: 15000, intervalMs: 250,
    });
  });
});

// The desktop side of the status bar for the application's window tests: a
// stand-in StatusNotifierWatcher on the test's private bus (so Qt publishes
// the icon and its menu there), the client that reads and clicks them, and a
// temporary HOME with the stand-in daemon, launcher, launchctl and osascript.
import { execFileSync } from 'node:child_process';
import { copyFileSync, chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { repoRoot, tempHome } from './app.mjs';
import { start, stop, waitFor } from './processes.mjs';

const sniTool = path.join(repoRoot, 'tests', 'gui', 'status_bar', 'tools', 'sni.py');
const fixtures = path.join(repoRoot, 'tests', 'fixtures');
const launcherStandIn = path.join(repoRoot, 'tests', 'shell', 'bin', 'launcher');

// Serves org.kde.StatusNotifierWatcher; answers the first item that registers.
export async function startWatcher(busAddress) {
  const proc = start(sniTool, ['watch'], { env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: busAddress } });
  await waitFor(() => proc.output.includes('ready\n'), { what: 'the stand-in StatusNotifierWatcher' });
  return {
    firstItem: () => waitFor(() => {
      const line = proc.output.split('\n').find((l) => l.startsWith(':') || l.startsWith('org.'));
      if (!line) return null;
      const [bus, objectPath] = line.split(' ');
      return { bus, path: objectPath };
    }, { what: 'a status-bar item to register', timeoutMs: 30000 }),
    stop: () => stop(proc),
  };
}

// The status-bar item as the desktop reads it over D-Bus.
export function statusItem(busAddress, item) {
  const sni = (...args) => execFileSync(sniTool, args, {
    env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: busAddress }, encoding: 'utf8',
  });
  const props = () => JSON.parse(sni('item', item.bus, item.path));
  const menuPath = () => props().Menu;
  const layout = () => JSON.parse(sni('layout', item.bus, menuPath()));
  return {
    props,
    layout,
    tooltip: () => props().ToolTip.title,
    // The 64 x 64 image: its opaque pixel count and colours.
    largestPixmap: () => props().IconPixmap.find((p) => p.width === 64),
    click(label) {
      const entry = layout().children.find((c) => c.label === label);
      if (!entry) throw new Error(`no menu entry ${label}`);
      sni('click', item.bus, menuPath(), String(entry.id));
    },
  };
}

// A HOME whose daemon is installed: the stand-in daemon's script in the data
// folder, the stand-in launcher (which starts it again when booted), and the
// user's launch agent, with every stand-in's record in the folder.
export function daemonHome() {
  const home = tempHome('vantrel-status-bar-');
  const data = path.join(home, '.vantrel');
  mkdirSync(data, { recursive: true });
  mkdirSync(path.join(home, '.local', 'bin'), { recursive: true });
  const launcher = path.join(home, '.local', 'bin', 'vantrel');
  copyFileSync(launcherStandIn, launcher);
  chmodSync(launcher, 0o755);
  mkdirSync(path.join(home, 'Library', 'LaunchAgents'), { recursive: true });
  writeFileSync(path.join(home, 'Library', 'LaunchAgents', 'com.vantrel.daemon.plist'), '<plist/>\n');
  const files = {
    home,
    data,
    script: path.join(data, 'daemon.js'),
    requestLog: path.join(home, 'daemon.requests'),
    launcherLog: path.join(home, 'launcher.calls'),
    launchctlLog: path.join(home, 'launchctl.calls'),
    osascriptLog: path.join(home, 'osascript.calls'),
  };
  const lines = (file) => (existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter(Boolean) : []);
  return {
    ...files,
    install: () => copyFileSync(path.join(fixtures, 'standin-daemon', 'daemon.js'), files.script),
    // What the application's children need: the stand-ins first on PATH and
    // where they keep their records.
    env: () => ({
      PATH: `${path.join(fixtures, 'bin')}:${process.env.PATH}`,
      LAUNCHCTL_LOG: files.launchctlLog,
      OSASCRIPT_LOG: files.osascriptLog,
      STANDIN_LOG: files.requestLog,
      LAUNCHER_STARTS_DAEMON: process.execPath,
    }),
    requests: () => lines(files.requestLog).map((l) => JSON.parse(l)),
    launcherCalls: () => lines(files.launcherLog),
    launchctlCalls: () => lines(files.launchctlLog),
    osascriptSources: () => (existsSync(files.osascriptLog)
      ? readFileSync(files.osascriptLog, 'utf8').split('\0').slice(0, -1) : []),
    daemonPid() {
      const file = path.join(data, 'daemon.pid');
      return existsSync(file) ? Number(readFileSync(file, 'utf8').trim()) : null;
    },
  };
}

export function isAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

// Starts the stand-in daemon from the HOME's data folder, as its launcher
// would; replies, when given, are the stand-in's scripted replies.
export async function startDaemon(home, { replies } = {}) {
  home.install();
  const ready = path.join(home.home, 'daemon.ready');
  const env = { ...process.env, STANDIN_LOG: home.requestLog, STANDIN_READY: ready };
  if (replies) {
    env.STANDIN_REPLIES = path.join(home.home, 'daemon.replies');
    writeFileSync(env.STANDIN_REPLIES, JSON.stringify(replies));
  }
  const proc = start(process.execPath, [home.script], { env, stdio: 'ignore' });
  await waitFor(() => existsSync(ready), { what: 'the stand-in daemon' });
  return proc;
}

// The service's origin on loopback: records the paths the window asks for.
export async function startOrigin() {
  const paths = [];
  const server = http.createServer((req, res) => {
    paths.push(req.url);
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end('<!doctype html><title>stand-in service</title><p>setup</p>');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    paths,
    stop: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Ends every stand-in daemon that runs from this HOME.
export function stopDaemons(home) {
  const pid = home.daemonPid();
  if (pid && isAlive(pid)) process.kill(pid, 'SIGTERM');
}

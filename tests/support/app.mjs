// Starts the real application in a test's own display, bus and HOME, with
// its DevTools endpoint on loopback so a test can act in its window.
import { mkdtempSync, mkdirSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { start, stop, waitFor } from './processes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..');
export const APP = process.env.VANTREL_APP ? path.resolve(process.env.VANTREL_APP) :
  path.join(repoRoot, 'build', 'default', 'desktop', 'src', 'shell', 'app', 'vantrel-desktop');

export function tempHome(prefix = 'vantrel-home-') {
  return mkdtempSync(path.join(os.tmpdir(), prefix));
}

export async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// Chromium in the window resolves only the hosts a test serves, to a
// loopback address (127.0.0.1 unless the test serves on another one).
export function hostRules(servedHosts = [], address = '127.0.0.1') {
  const maps = servedHosts.map((host) => `MAP ${host} ${address}`);
  return [...maps, 'MAP * ~NOTFOUND', `EXCLUDE ${address}`].join(', ');
}

export function appEnvironment({ home, display, bus, servedHosts, serviceAddress, devtoolsPort, extra = {} }) {
  const runtime = path.join(home, '.runtime');
  mkdirSync(runtime, { recursive: true, mode: 0o700 });
  const env = {
    PATH: process.env.PATH,
    HOME: home,
    USER: process.env.USER ?? 'root',
    LANG: 'C.UTF-8',
    DISPLAY: display,
    XDG_RUNTIME_DIR: runtime,
    QTWEBENGINE_CHROMIUM_FLAGS: `--host-resolver-rules="${hostRules(servedHosts, serviceAddress)}"`,
    ...extra,
  };
  if (bus) env.DBUS_SESSION_BUS_ADDRESS = bus;
  if (devtoolsPort) env.QTWEBENGINE_REMOTE_DEBUGGING = `127.0.0.1:${devtoolsPort}`;
  if (process.getuid?.() === 0) env.QTWEBENGINE_DISABLE_SANDBOX = '1';
  return env;
}

// Starts the application, behind the given wrapper command when there is one
// (its words come first, then the application and its arguments).
function startApp(wrapper, args, options) {
  const [command, ...words] = [...wrapper, APP, ...args];
  return start(command, words, options);
}

// Launches the application and connects to its window's page.
export async function launchApp(options) {
  const devtoolsPort = await freePort();
  const env = appEnvironment({ ...options, devtoolsPort });
  const wrapper = options.wrapper ?? [];
  const proc = startApp(wrapper, options.args ?? [], { env, cwd: options.cwd ?? options.home });
  const browserURL = `http://127.0.0.1:${devtoolsPort}`;
  const browser = await waitFor(() => puppeteer.connect({ browserURL, defaultViewport: null }), {
    what: 'the application\'s DevTools endpoint', timeoutMs: 30000,
  });
  const page = await waitFor(async () => (await browser.pages())[0], { what: 'the window\'s page' });
  return {
    proc,
    env,
    wrapper,
    browser,
    page,
    exited: proc.exited,
    async close() {
      await browser.disconnect().catch(() => {});
      await stop(proc);
    },
  };
}

// Runs a second launch with the same environment and waits for it to end.
export async function launchAgain(app) {
  const second = startApp(app.wrapper ?? [], [], { env: app.env, cwd: app.env.HOME });
  return second.exited;
}

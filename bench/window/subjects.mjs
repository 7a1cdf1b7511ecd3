// The programs measured: the application and the floor (both on webshell),
// and Chromium's own app window on the floor's page as a reference. Each run
// gets a fresh temporary HOME, so every start is a first start.
import { rmSync } from 'node:fs';
import path from 'node:path';
import { appEnvironment, hostRules, repoRoot, tempHome } from '../../tests/support/app.mjs';
import { start, stop, sleep } from '../../tests/support/processes.mjs';
import { alive, processTree } from './process_tree.mjs';

const buildDir = process.env.BENCH_BUILD ?? path.join(repoRoot, 'build', 'bench');

export const WEBSHELL_PROGRAMS = {
  app: {
    file: process.env.VANTREL_APP ?? path.join(buildDir, 'desktop', 'src', 'shell', 'app', 'vantrel-desktop'),
    title: '^Vantrel$',
  },
  floor: {
    file: process.env.WEBSHELL_FLOOR ?? path.join(buildDir, 'bench', 'floor', 'webshell-floor'),
    title: '^Floor$',
  },
};

export const X_CLOSE_REQUEST = process.env.X_CLOSE_REQUEST ?? path.join(buildDir, 'tests', 'gui', 'x_close_request');
export const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
export const FLOOR_PAGE = path.join(repoRoot, 'bench', 'floor', 'page', 'index.html');

// Ends the program and every process it started, and forgets its HOME.
async function ending(proc, home) {
  const tree = processTree(proc.pid);
  await stop(proc);
  for (const pid of tree) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // already gone
    }
  }
  while (tree.some(alive)) await sleep(20);
  rmSync(home, { recursive: true, force: true });
}

// Wall-clock milliseconds with sub-millisecond precision, comparable with
// a page's performance.timeOrigin + performance.now().
export const wallClock = () => performance.timeOrigin + performance.now();

function launched(proc, home, startedAt) {
  return { proc, home, startedAt, clock: wallClock, end: () => ending(proc, home) };
}

// extra: more environment, e.g. what makes the first answer visible;
// servedHosts and serviceAddress: the hosts the window reaches on loopback;
// wrapper: words in front of the program (e.g. a mount namespace of its own);
// prepareHome: what the fresh HOME needs before the start.
export function launchWebshell(name, {
  display, bus, devtoolsPort, extra = {}, servedHosts, serviceAddress, wrapper = [], prepareHome = () => {},
}) {
  const home = tempHome(`bench-${name}-`);
  prepareHome(home);
  const env = appEnvironment({ home, display, bus, devtoolsPort, servedHosts, serviceAddress, extra });
  const startedAt = wallClock();
  const [command, ...words] = [...wrapper, WEBSHELL_PROGRAMS[name].file];
  const proc = start(command, words, { env, cwd: home, stdio: ['ignore', 'ignore', 'pipe'] });
  return launched(proc, home, startedAt);
}

export function launchChromium({ display, pageUrl, devtoolsPort }) {
  const home = tempHome('bench-chromium-');
  const args = [
    `--app=${pageUrl}`, `--user-data-dir=${path.join(home, 'profile')}`, '--window-size=1100,760',
    '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-sync', '--disable-component-update',
    `--host-resolver-rules=${hostRules()}`,
    ...(devtoolsPort ? [`--remote-debugging-port=${devtoolsPort}`] : []),
  ];
  const env = { PATH: process.env.PATH, HOME: home, LANG: 'C.UTF-8', DISPLAY: display };
  const startedAt = wallClock();
  const proc = start(CHROMIUM, args, { env, cwd: home, stdio: ['ignore', 'ignore', 'pipe'] });
  return launched(proc, home, startedAt);
}

// The application as a user's session runs it: in the desktop and HOME of
// the flow, with the stand-ins for launchctl and osascript first on PATH and
// the native side pointed at the stand-in service. It runs in a mount
// namespace of its own, in which the system's certificate bundle (the one
// libcurl reads) holds the test authority, and in which a flow can add the
// system-wide traces of an install.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { launchApp, repoRoot } from '../app.mjs';
import { statusItem } from '../status-bar.mjs';
import { SERVED_HOSTS } from './stand-in-service.mjs';

const here = path.join(repoRoot, 'tests', 'support', 'e2e');
const standIns = path.join(repoRoot, 'tests', 'fixtures', 'bin');
// libcurl's default certificate file on Debian.
const SYSTEM_BUNDLE = '/etc/ssl/certs/ca-certificates.crt';

function privateMounts(ca, systemTraces) {
  const folders = [...new Set(systemTraces.map((file) => path.dirname(file)))];
  return [
    path.join(here, 'private-mounts.sh'),
    '--bind', ca, SYSTEM_BUNDLE,
    ...folders.flatMap((folder) => ['--tmpfs', folder]),
    ...systemTraces.flatMap((file) => ['--touch', file]),
    '--',
  ];
}

export async function launchInDesktop({ desktop, home, service, systemTraces = [] }) {
  mkdirSync(home.tmp, { recursive: true });
  const app = await launchApp({
    home: home.home,
    display: desktop.display,
    bus: desktop.bus,
    servedHosts: SERVED_HOSTS,
    serviceAddress: service.address,
    wrapper: privateMounts(service.tls.ca, systemTraces),
    extra: {
      PATH: `${standIns}:${process.env.PATH}`,
      LAUNCHCTL_LOG: home.launchctlLog,
      OSASCRIPT_LOG: home.osascriptLog,
      VANTREL_BASE_URL: service.nativeBaseUrl,
      TMPDIR: home.tmp,
    },
  });
  return { ...app, tray: statusItem(desktop.bus, await desktop.watcher.firstItem()) };
}

// How the application ended, or a failure when it still runs after a while.
export async function ending(app, { timeoutMs = 30000 } = {}) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`the application still runs after ${timeoutMs} ms`)), timeoutMs);
  });
  try {
    return await Promise.race([app.exited, late]);
  } finally {
    clearTimeout(timer);
  }
}

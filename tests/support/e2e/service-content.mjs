// The stand-in service of the flows, as a route table of the loopback HTTPS
// server: the provider catalogue (readable from the application's own
// origin), the install and uninstall scripts, two connect codes that lead to
// the dashboard, the dashboard and the setup page.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from '../app.mjs';
import { html } from '../service.mjs';

const content = path.join(repoRoot, 'tests', 'e2e', 'service');
const standinDaemon = path.join(repoRoot, 'tests', 'fixtures', 'standin-daemon', 'daemon.js');
const read = (file) => readFileSync(file, 'utf8');

// The service's web origin as the window knows it, and the origin of the
// application's local pages.
export const WEB_ORIGIN = 'https://app.vantrel.ai';
export const LOCAL_ORIGIN = 'app://localhost';
// The code the install leaves on disk, and the one the daemon hands out when
// asked for a fresh connect URL.
export const CODES = { disk: 'VTL-7K2Q', fresh: 'VTL-9F3X' };
export const connectUrl = (code) => `${WEB_ORIGIN}/api/connect/${code}`;
export const CATALOGUE = JSON.parse(read(path.join(content, 'popularity-snapshot.json')));

const fill = (text, words) =>
  Object.entries(words).reduce((t, [word, value]) => t.replaceAll(`@${word}@`, () => value), text);

// The install script as the service serves it; an agent that is not
// registered yet gets no connect URL.
export function installScript({ registered = true } = {}) {
  return fill(read(path.join(content, 'install.sh')), {
    DAEMON_JS: read(standinDaemon).trimEnd(),
    CONNECT_URL: registered ? connectUrl(CODES.disk) : '',
    FRESH_URL: connectUrl(CODES.fresh),
  });
}

const script = (body) => ({ status: 200, headers: { 'Content-Type': 'text/x-shellscript; charset=utf-8' }, body });

export function serviceRoutes(options = {}) {
  const toDashboard = { status: 302, redirect: '/dashboard' };
  return {
    '/popularity-snapshot.json': {
      status: 200,
      headers: { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': LOCAL_ORIGIN },
      body: JSON.stringify(CATALOGUE),
    },
    '/install.sh': script(installScript(options)),
    '/uninstall.sh': script(read(path.join(content, 'uninstall.sh'))),
    [`/api/connect/${CODES.disk}`]: toDashboard,
    [`/api/connect/${CODES.fresh}`]: toDashboard,
    '/dashboard': html(read(path.join(content, 'dashboard.html'))),
    '/setup': html('<!doctype html><title>Set up your agent</title><h1>Switch provider</h1>'),
  };
}

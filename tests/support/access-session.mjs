// What the access tests share: the application in a display and session bus
// of its own, calls through the page API as {ok} or {error}, and a stand-in
// for the desktop's opener.
import { existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchApp, repoRoot, tempHome } from './app.mjs';
import { startDisplay, startSessionBus } from './display.mjs';
import { waitFor } from './processes.mjs';

export const invoke = (target, cmd, args) => target.evaluate((c, a) =>
  window.__WEBSHELL__.core.invoke(c, a).then((v) => ({ ok: v }), (e) => ({ error: e })), cmd, args);

export const notAllowed = (key) => ({ error: `Command ${key} not allowed by ACL` });

// The application on its local start page.
export async function startSession({ home = tempHome(), servedHosts, serviceAddress, extra } = {}) {
  const display = await startDisplay();
  const bus = await startSessionBus();
  const app = await launchApp({ home, display: display.display, bus: bus.address, servedHosts, serviceAddress, extra });
  await waitFor(() => app.page.evaluate(() => document.readyState === 'complete'), { what: 'the local page' });
  return {
    display: display.display,
    bus: bus.address,
    home,
    app,
    async stop() {
      await app.close();
      await bus.stop();
      await display.stop();
    },
  };
}

// An xdg-open first on the PATH that writes each argument it gets as a line:
// on Linux Qt hands addresses for the default handler to xdg-open.
export function standInOpener() {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vantrel-opener-'));
  const bin = path.join(dir, 'bin');
  const log = path.join(dir, 'opened.txt');
  mkdirSync(bin);
  writeFileSync(path.join(bin, 'xdg-open'), `#!/bin/bash\nprintf '%s\\n' "$@" >> '${log}'\n`, { mode: 0o755 });
  return {
    path: `${bin}:${process.env.PATH}`,
    opened: () => (existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter(Boolean) : []),
  };
}

// The keys pages may call, from the independent list the access table's own
// tests compare against.
export function admittedKeys() {
  const text = readFileSync(path.join(repoRoot, 'tests', 'acl', 'expected_access_keys.hpp'), 'utf8');
  const list = text.slice(text.indexOf('EXPECTED_ACCESS_KEYS'));
  return [...list.matchAll(/"([a-z_]+(?::[a-z_]+)?)"/g)].map((m) => m[1]);
}

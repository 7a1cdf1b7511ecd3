// Hooks for a test file: one static server and one browser per file, a fresh
// context per page so no state leaks from one test into the next.
import { after, afterEach, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './browser.mjs';
import { ok, never, installStandIn } from './bridge.mjs';
import { routeService } from './service.mjs';
import { startStaticServer } from './static-server.mjs';
import { LocalPage, installScreenProbe } from './local-page.mjs';

const PAGES_DIR = fileURLToPath(new URL('../../../src/', import.meta.url));

export const STOPPED = { alive: false, pid: null, connect_url: null, version_hash: null };

const DEFAULT_ANSWERS = {
  is_installed_check: ok(false),
  daemon_status: ok(STOPPED),
  quit_app: never(),
};

async function openPage(env, options) {
  const context = await env.browser.newContext({ viewport: { width: 1100, height: 760 } });
  env.contexts.push(context);
  await installScreenProbe(context);
  if (options.bridge !== false) {
    await installStandIn(context, { ...DEFAULT_ANSWERS, ...options.answers });
  }
  const service = await routeService(context, options.catalogue);
  const page = await context.newPage();
  if (options.clock) {
    // Time stands still; a test moves it on with runFor.
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(1000);
  }
  const local = new LocalPage(page, service);
  await page.goto(`${env.server.origin}/`);
  return local;
}

export function usePages() {
  const env = { contexts: [] };
  before(async () => {
    env.server = await startStaticServer(PAGES_DIR);
    env.browser = await launchBrowser();
  });
  after(async () => {
    await env.browser?.close();
    await env.server?.close();
  });
  afterEach(async () => {
    while (env.contexts.length) await env.contexts.pop().close();
  });
  return { open: (options = {}) => openPage(env, options) };
}

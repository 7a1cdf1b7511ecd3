// One local start page in its own browser context, with the stand-in bridge,
// the routed service and helpers to read what the page shows and did.
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { BASE_URL } from './service.mjs';

const SCREENSHOT_DIR = process.env.PAGES_SCREENSHOT_DIR ||
  new URL('../../../build/pages-screenshots/', import.meta.url).pathname;

// Which screen the body shows, told by the ids each screen owns.
function screenName() {
  const has = (id) => document.getElementById(id) !== null;
  if (has('install-cta')) return 'landing';
  if (has('setup-form')) return 'setup';
  if (has('reconnect-msg')) return 'reconnecting';
  if (has('u-submit')) return 'uninstall';
  if (has('boot')) return 'boot';
  if (document.body.textContent.includes('Loading providers')) return 'loading';
  return document.body.childNodes.length === 0 ? 'empty' : 'other';
}

export async function installScreenProbe(context) {
  await context.addInitScript(`window.__screenName = ${screenName.toString()};`);
}

export class LocalPage {
  constructor(page, service) {
    this.page = page;
    this.service = service;
    this.warnings = [];
    this.errors = [];
    page.on('console', (m) => { if (m.type() === 'warning') this.warnings.push(m.text()); });
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  async calls(cmd) {
    const all = await this.page.evaluate(() => window.__standIn.calls.slice());
    return cmd ? all.filter((c) => c.cmd === cmd) : all;
  }

  program(answers) {
    return this.page.evaluate((more) => window.__standIn.program(more), answers);
  }

  fireNav(payload) {
    const event = arguments.length === 0 ? {} : { payload };
    return this.page.evaluate((e) => window.__standIn.fire('vantrel://nav', e), event);
  }

  screen() {
    return this.page.evaluate(() => window.__screenName());
  }

  async waitForScreen(name) {
    await this.page.waitForFunction((want) => window.__screenName() === want, name);
  }

  waitForService(path) {
    return this.page.waitForURL(BASE_URL + path);
  }

  text(selector) {
    return this.page.locator(selector).innerText();
  }

  isHidden(id) {
    return this.page.evaluate((i) => document.getElementById(i).hidden, id);
  }

  runFor(ms) {
    return this.page.clock.runFor(ms);
  }

  async snap(name) {
    await mkdir(SCREENSHOT_DIR, { recursive: true });
    await this.page.screenshot({ path: join(SCREENSHOT_DIR, `${name}.png`), fullPage: true });
  }
}

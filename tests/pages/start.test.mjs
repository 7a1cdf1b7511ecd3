// The start page: the missing-bridge guard, where boot sends the window, and
// the navigation events of the status-bar menu.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages, STOPPED } from '../support/pages/pages.mjs';
import { ok, fail, never } from '../support/pages/bridge.mjs';
import { BASE_URL, NOT_SERVICE_URLS, SERVICE_URLS } from '../support/pages/service.mjs';

const pages = usePages();

const DISK_URL = `${BASE_URL}/api/connect/DISK-01`;
const FRESH_URL = `${BASE_URL}/api/connect/FRESH-01`;
const alive = (connectUrl) => ok({ alive: true, pid: 42, connect_url: connectUrl, version_hash: null });

function settle(ms = 300) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

describe('without the bridge object', () => {
  test('the page shows the start-up error and runs nothing else', async () => {
    const p = await pages.open({ bridge: false });
    await p.page.waitForSelector('#boot .err');
    assert.equal(await p.text('#boot'),
      "Webshell runtime didn't load. Reinstall Vantrel — this build is broken.");
    assert.equal(await p.page.locator('#boot > *').count(), 1);
    assert.match(p.errors.join('\n'), /__WEBSHELL__/);
    await settle();
    assert.equal(await p.screen(), 'boot');
    assert.equal(await p.page.locator('#vantrel-style').count(), 0);
    await p.snap('start-error');
  });
});

describe('boot', () => {
  test('shows the loading spinner until the daemon answers', async () => {
    const p = await pages.open({ answers: { daemon_status: never() } });
    assert.equal(await p.text('#boot .msg'), 'Loading Vantrel…');
    assert.equal(await p.page.title(), 'Vantrel');
    await p.snap('boot');
  });

  const routes = [
    { name: 'a running daemon with a connect URL goes to the fresh URL',
      answers: { daemon_status: alive(DISK_URL), refresh_connect_url: ok(FRESH_URL) }, url: FRESH_URL },
    { name: 'a failed refresh falls back to the URL on disk, with a warning',
      answers: { daemon_status: alive(DISK_URL), refresh_connect_url: fail('control socket returned no url') },
      url: DISK_URL, warning: 'refresh_connect_url failed, falling back to disk URL: control socket returned no url' },
    { name: 'an empty refreshed URL keeps the URL on disk',
      answers: { daemon_status: alive(DISK_URL), refresh_connect_url: ok('') }, url: DISK_URL },
    { name: 'a refresh answering something other than text keeps the URL on disk',
      answers: { daemon_status: alive(DISK_URL), refresh_connect_url: ok({ url: FRESH_URL }) }, url: DISK_URL },
    { name: 'running, no connect URL, not installed: the setup picker',
      answers: { daemon_status: alive(null) }, screen: 'setup' },
    { name: 'running with an empty connect URL, not installed: the setup picker',
      answers: { daemon_status: alive('') }, screen: 'setup' },
    { name: 'running, no connect URL, installed: reconnecting',
      answers: { is_installed_check: ok(true), daemon_status: alive(null) }, screen: 'reconnecting' },
    { name: 'stopped and not installed: the landing screen',
      answers: {}, screen: 'landing' },
    { name: 'stopped and installed: reconnecting',
      answers: { is_installed_check: ok(true) }, screen: 'reconnecting' },
    { name: 'daemon_status failing while installed: reconnecting, with a warning',
      answers: { is_installed_check: ok(true), daemon_status: fail('probe broke') },
      screen: 'reconnecting', warning: 'daemon_status failed: probe broke' },
    { name: 'daemon_status failing while not installed: the landing screen',
      answers: { daemon_status: fail('probe broke') }, screen: 'landing', warning: 'daemon_status failed: probe broke' },
    { name: 'a failed install check counts as not installed',
      answers: { is_installed_check: fail('nope'), daemon_status: alive(null) }, screen: 'setup' },
  ];

  for (const route of routes) {
    test(route.name, async () => {
      const p = await pages.open({ answers: route.answers });
      if (route.url) await p.waitForService(new URL(route.url).pathname);
      else await p.waitForScreen(route.screen);
      if (route.warning) assert.ok(p.warnings.includes(route.warning), `warnings: ${p.warnings}`);
      else assert.deepEqual(p.warnings, []);
    });
  }

  test('the style sheet is added to the head once, however many screens are drawn', async () => {
    const p = await pages.open();
    await p.waitForScreen('landing');
    await p.fireNav('uninstall');
    await p.fireNav('dashboard');
    await p.waitForScreen('landing');
    assert.equal(await p.page.locator('head > style#vantrel-style').count(), 1);
    assert.equal(await p.page.locator('body style').count(), 0);
  });
});

describe('connect URLs', () => {
  const ran = (p) => p.page.evaluate(() => window.__ran === 1);

  for (const url of NOT_SERVICE_URLS) {
    test(`${JSON.stringify(url)} on disk is no connect URL: the setup picker, and no refresh`, async () => {
      const p = await pages.open({ answers: { daemon_status: alive(url), refresh_connect_url: ok(FRESH_URL) } });
      await p.waitForScreen('setup');
      assert.equal(await ran(p), false);
      assert.deepEqual(p.service.seen.filter((u) => !u.endsWith('/popularity-snapshot.json')), []);
      assert.deepEqual(await p.calls('refresh_connect_url'), []);
    });

    test(`${JSON.stringify(url)} from the daemon keeps the URL on disk`, async () => {
      const p = await pages.open({ answers: { daemon_status: alive(DISK_URL), refresh_connect_url: ok(url) } });
      await p.waitForService('/api/connect/DISK-01');
      assert.deepEqual(p.service.seen, [DISK_URL]);
    });
  }

  test('one that is not the service\'s, while installed, leaves the reconnecting screen up', async () => {
    const p = await pages.open({
      answers: { is_installed_check: ok(true), daemon_status: alive(NOT_SERVICE_URLS[0]) },
    });
    await p.waitForScreen('reconnecting');
    assert.equal(await ran(p), false);
  });

  for (const { url, lands } of SERVICE_URLS) {
    test(`${url}, on disk or from the daemon, is followed`, async () => {
      for (const answers of [{ daemon_status: alive(url), refresh_connect_url: fail('x') },
        { daemon_status: alive(DISK_URL), refresh_connect_url: ok(url) }]) {
        const p = await pages.open({ answers });
        await p.page.waitForURL(lands);
        assert.deepEqual(p.service.seen, [lands]);
      }
    });
  }
});

describe('navigation events', () => {
  const targets = [
    { payload: 'https://app.vantrel.ai/elsewhere?x=1', url: `${BASE_URL}/elsewhere?x=1` },
    { payload: 'setup?mode=switch', url: `${BASE_URL}/setup?mode=switch` },
    { payload: '/docs/start', url: `${BASE_URL}/docs/start` },
    { payload: '  uninstall-done  ', url: `${BASE_URL}/uninstall-done` },
  ];
  for (const { payload, url } of targets) {
    test(`"${payload}" replaces the location with ${url}`, async () => {
      const p = await pages.open();
      await p.waitForScreen('landing');
      const before = await p.page.evaluate(() => history.length);
      await p.fireNav(payload);
      await p.page.waitForURL(url);
      assert.deepEqual(p.service.seen, [url]);
      assert.equal(await p.page.evaluate(() => history.length), before);
    });
  }

  const screens = [
    { payload: 'setup', screen: 'setup' },
    { payload: 'uninstall', screen: 'uninstall' },
  ];
  for (const { payload, screen } of screens) {
    test(`"${payload}" draws the ${screen} screen`, async () => {
      const p = await pages.open();
      await p.waitForScreen('landing');
      await p.fireNav(payload);
      await p.waitForScreen(screen);
    });
  }

  test('"dashboard" surrounded by blanks runs boot again', async () => {
    const p = await pages.open();
    await p.waitForScreen('landing');
    await p.program({ daemon_status: alive(DISK_URL), refresh_connect_url: ok(FRESH_URL) });
    await p.fireNav('  dashboard\n');
    await p.waitForService('/api/connect/FRESH-01');
  });

  const nothing = [
    { name: 'an empty payload', args: [''] },
    { name: 'a payload of blanks', args: ['  \t '] },
    { name: 'a null payload', args: [null] },
    { name: 'a missing payload', args: [] },
  ];
  for (const { name, args } of nothing) {
    test(`${name} does nothing`, async () => {
      const p = await pages.open();
      await p.waitForScreen('landing');
      const callsBefore = (await p.calls()).length;
      await p.fireNav(...args);
      await settle();
      assert.equal(await p.screen(), 'landing');
      assert.deepEqual(p.service.seen, []);
      assert.equal((await p.calls()).length, callsBefore);
    });
  }
});

// The reconnecting screen: its 800 ms passes, the 15-second message and
// "Try again now", and loops that outlive their screen.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages, STOPPED } from '../support/pages/pages.mjs';
import { ok, fail, never } from '../support/pages/bridge.mjs';
import { BASE_URL, NOT_SERVICE_URLS } from '../support/pages/service.mjs';

const pages = usePages();

const FIRST_MSG = 'Reconnecting your agent…';
const SLOW_MSG = "Still trying to reach your daemon. This usually means it's still starting up.";
const DISK_URL = `${BASE_URL}/api/connect/DISK-02`;
const alive = (connectUrl) => ok({ alive: true, pid: 7, connect_url: connectUrl, version_hash: null });

async function openReconnecting(answers = {}) {
  const p = await pages.open({ clock: true, answers: { is_installed_check: ok(true), ...answers } });
  await p.waitForScreen('reconnecting');
  return p;
}

describe('reconnecting screen', () => {
  test('after 15 seconds without a connect URL the message changes and "Try again now" shows', async () => {
    const p = await openReconnecting();
    assert.equal(await p.text('#reconnect-msg'), FIRST_MSG);
    await p.runFor(14000);
    assert.equal(await p.text('#reconnect-msg'), FIRST_MSG);
    assert.equal(await p.isHidden('reconnect-retry'), true);
    await p.runFor(2000);
    assert.equal(await p.text('#reconnect-msg'), SLOW_MSG);
    assert.equal(await p.isHidden('reconnect-retry'), false);
    assert.equal(await p.text('#reconnect-retry'), 'Try again now');
    // One status question per 800 ms pass, besides the one of boot.
    assert.equal((await p.calls('daemon_status')).length, 1 + 20);
    await p.snap('reconnecting');
  });

  test('"Try again now" hides itself, restores the first message and runs boot', async () => {
    const p = await openReconnecting();
    await p.runFor(16000);
    await p.program({ is_installed_check: never() });
    await p.page.click('#reconnect-retry');
    assert.equal(await p.isHidden('reconnect-retry'), true);
    assert.equal(await p.text('#reconnect-msg'), FIRST_MSG);
    assert.equal((await p.calls('is_installed_check')).length, 2);
  });

  test('a retried boot that finds the daemon with a connect URL goes there', async () => {
    const p = await openReconnecting();
    await p.runFor(16000);
    await p.program({ daemon_status: alive(DISK_URL), refresh_connect_url: ok(`${BASE_URL}/api/connect/NEW-2`) });
    await p.page.click('#reconnect-retry');
    await p.waitForService('/api/connect/NEW-2');
  });

  const comings = [
    { name: 'a fresh URL wins over the one on disk', refresh: ok(`${BASE_URL}/api/connect/FRESH-2`), path: '/api/connect/FRESH-2' },
    { name: 'a failed refresh silently keeps the URL on disk', refresh: fail('socket gone'), path: '/api/connect/DISK-02' },
    { name: 'an empty refresh keeps the URL on disk', refresh: ok(''), path: '/api/connect/DISK-02' },
  ];
  for (const { name, refresh, path } of comings) {
    test(`when the daemon comes back, ${name}`, async () => {
      const p = await openReconnecting({
        daemon_status: [ok(STOPPED), fail('probe broke'), ok(STOPPED), alive(DISK_URL)],
        refresh_connect_url: refresh,
      });
      await p.runFor(1600);
      assert.equal(p.service.seen.length, 0);
      await p.runFor(800);
      await p.waitForService(path);
      assert.deepEqual(p.warnings, []);
    });
  }

  test('a daemon alive without a connect URL, or with one that is not the service\'s, keeps the loop going', async () => {
    const p = await openReconnecting({
      daemon_status: [ok(STOPPED), alive(null), alive(''), alive(NOT_SERVICE_URLS[0]), alive(NOT_SERVICE_URLS[3])],
    });
    await p.runFor(4800);
    assert.equal(await p.screen(), 'reconnecting');
    assert.deepEqual(p.service.seen, []);
    assert.equal(await p.page.evaluate(() => window.__ran), undefined);
    assert.deepEqual(await p.calls('refresh_connect_url'), []);
  });

  test('a loop whose screen was replaced still navigates when the daemon comes back', async () => {
    const p = await openReconnecting();
    await p.fireNav('uninstall');
    await p.waitForScreen('uninstall');
    await p.program({ daemon_status: alive(DISK_URL), refresh_connect_url: fail('x') });
    await p.runFor(800);
    await p.waitForService('/api/connect/DISK-02');
  });
});

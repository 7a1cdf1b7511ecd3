// Which pages may call commands, in the real window: pages of the service's
// main host and its subdomains over HTTPS are admitted like the local page,
// for the application's own commands and for webshell's; every other page is
// refused with the exact text, and nothing of a refused call runs.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { tempHome } from '../../support/app.mjs';
import { html, startService } from '../../support/service.mjs';
import { makeCertificates, trustInWebEngine } from '../../support/tls.mjs';
import { windowIds } from '../../support/x11.mjs';
import { invoke, notAllowed, startSession } from '../../support/access-session.mjs';

const HOSTS = ['app.vantrel.ai', 'a.b.vantrel.ai', 'vantrel.ai', 'evil.example', 'app.vantrel.ai.evil.example'];
const PAGE = html('<!doctype html><title>page</title><p>a page</p>');
const ROUTES = { '/': PAGE, '/any/path': PAGE };

const ADMITTED = [
  ['is_installed_check', { ok: false }],
  ['window:is_visible', { ok: true }],
  ['window:title', { ok: 'Vantrel' }],
];

const PAGES = [
  { url: 'https://app.vantrel.ai/any/path?q#h', admitted: true },
  { url: 'https://a.b.vantrel.ai/', admitted: true },
  { url: 'https://vantrel.ai/', admitted: false },
  { url: 'https://evil.example/', admitted: false },
  { url: 'https://app.vantrel.ai.evil.example/', admitted: false },
  // Pages with no origin of their own are shown pages like any other.
  { url: 'about:blank', admitted: false },
  { url: 'data:text/html,<p>a page</p>', admitted: false },
];

describe('pages on the service and on other hosts', () => {
  let session, service;

  before(async () => {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'vantrel-access-'));
    const home = tempHome();
    const tls = makeCertificates(dir, HOSTS);
    trustInWebEngine(home, tls.ca);
    service = await startService({ dir, tls, routes: ROUTES });
    session = await startSession({ home, servedHosts: HOSTS, serviceAddress: service.address });
  });

  after(async () => {
    await session?.stop();
    await service?.stop();
  });

  for (const { url, admitted } of PAGES) {
    test(`a page at ${url} is ${admitted ? 'admitted' : 'refused'}`, async () => {
      await session.app.page.goto(url);
      assert.equal(session.app.page.url(), url);
      for (const [key, answer] of ADMITTED) {
        assert.deepEqual(await invoke(session.app.page, key), admitted ? answer : notAllowed(key), key);
      }
    });
  }

  test('a refused call runs nothing', async () => {
    const { page } = session.app;
    await page.goto('https://evil.example/');
    assert.deepEqual(await invoke(page, 'window:hide'), notAllowed('window:hide'));
    assert.deepEqual(await invoke(page, 'process:exit', { code: 3 }), notAllowed('process:exit'));
    // Had either run, it would have been queued before this admitted call.
    await page.goto('https://app.vantrel.ai/');
    assert.deepEqual(await invoke(page, 'window:is_visible'), { ok: true });
    assert.equal((await windowIds(session.display, { visibleOnly: true })).length, 1, 'the window is shown');
    assert.equal(session.app.proc.exitCode, null, 'the application still runs');
  });

  test('webshell commands outside the grants are refused on the service\'s own pages too', async () => {
    const { page } = session.app;
    await page.goto('https://app.vantrel.ai/');
    for (const key of ['window:close', 'shell:execute', 'app:hide', 'webview:print', 'Window:title', 'window:is-visible']) {
      assert.deepEqual(await invoke(page, key), notAllowed(key), key);
    }
  });
});

// The local start page's own uses of webshell: listening for events that
// native code emits, and links that open in a new window going to the
// system's default handler instead of the window.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { waitFor } from '../../support/processes.mjs';
import { invoke, startSession, standInOpener } from '../../support/access-session.mjs';

const LOCAL_PAGE = 'app://localhost/index.html';

describe('the local page', () => {
  let session, opener;

  before(async () => {
    opener = standInOpener();
    session = await startSession({ extra: { PATH: opener.path } });
  });

  after(async () => {
    await session?.stop();
  });

  test('hears the events it listens for, and none after it stops', async () => {
    const { page } = session.app;
    await page.evaluate(async () => {
      window.heard = [];
      const api = window.__WEBSHELL__.event;
      window.stopTest = await api.listen('vantrel://test', (e) => window.heard.push(e.payload));
      await api.listen('vantrel://fence', () => window.heard.push('fence'));
      await api.emit('vantrel://test', { to: 'all' });
      await api.emitTo('main', 'vantrel://test', { to: 'main' });
    });
    await waitFor(() => page.evaluate(() => window.heard.length === 2), { what: 'both events' });
    await page.evaluate(async () => {
      const api = window.__WEBSHELL__.event;
      await window.stopTest();
      await api.emit('vantrel://test', { to: 'nobody' });
      // Events reach a page in the order they were emitted.
      await api.emit('vantrel://fence');
    });
    await waitFor(() => page.evaluate(() => window.heard.includes('fence')), { what: 'the fence event' });
    assert.deepEqual(await page.evaluate(() => window.heard), [{ to: 'all' }, { to: 'main' }, 'fence']);
  });

  test('listeners registered through the application module hear the same events', async () => {
    const { page } = session.app;
    await page.evaluate(() => {
      window.appHeard = [];
      window.addEventListener('message', (e) => {
        if (e.data && e.data.kind === 'event' && e.data.handler === 9001) window.appHeard.push(e.data.payload);
      });
    });
    const listener = { event: 'vantrel://app', handler: 9001 };
    assert.deepEqual(await invoke(page, 'app:register_listener', listener), { ok: 9001 });
    assert.deepEqual(await invoke(page, 'event:emit', { event: 'vantrel://app', payload: 1 }), { ok: null });
    await waitFor(() => page.evaluate(() => window.appHeard.length === 1), { what: 'the event' });
    assert.deepEqual(await invoke(page, 'app:remove_listener', listener), { ok: null });
  });

  test('a footer link with target _blank opens in the default browser, not in the window', async () => {
    const { page } = session.app;
    const link = await waitFor(() => page.$('a[target="_blank"][href="https://app.vantrel.ai/docs"]'),
      { what: 'the Docs link of the start page' });
    await link.click();
    await waitFor(() => opener.opened().length > 0, { what: 'xdg-open to run' });
    assert.deepEqual(opener.opened(), ['https://app.vantrel.ai/docs']);
    assert.equal(page.url(), LOCAL_PAGE);
  });

  test('shell:open hands mail, phone and web addresses on and refuses everything else', async () => {
    const { page } = session.app;
    const before = opener.opened().length;
    const refused = ['file:///etc/passwd', 'javascript:alert(1)', 'https://', 'ftp://example.com/',
      '/usr/bin/xterm', 'mailto:', 'tel:+15550100'];
    for (const path of refused) {
      assert.deepEqual(await invoke(page, 'shell:open', { path }), { error: `shell:open: not allowed to open ${path}` });
    }
    const handed = ['mailto:help@vantrel.ai', 'tel:15550100', 'http://example.com/a?b=c'];
    for (const path of handed) assert.deepEqual(await invoke(page, 'shell:open', { path }), { ok: null }, path);
    await waitFor(() => opener.opened().length === before + handed.length, { what: 'xdg-open for each address' });
    assert.deepEqual(opener.opened().slice(before).sort(), [...handed].sort());
  });
});

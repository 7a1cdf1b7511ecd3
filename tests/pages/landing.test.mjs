// The landing screen: install button, the agent instructions' address on the
// clipboard, the connect-code field and the footer.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages } from '../support/pages/pages.mjs';
import { BASE_URL } from '../support/pages/service.mjs';

const pages = usePages();

async function openLanding(options = {}) {
  const p = await pages.open(options);
  await p.waitForScreen('landing');
  return p;
}

function goState(p) {
  return p.page.evaluate(() => {
    const go = document.getElementById('connect-go');
    return { disabled: go.disabled, active: go.classList.contains('active') };
  });
}

describe('landing screen', () => {
  test('shows its texts', async () => {
    const p = await openLanding();
    const texts = await p.page.evaluate(() => ({
      heading: document.querySelector('h1').innerHTML,
      install: document.getElementById('install-cta').textContent,
      sub: document.querySelector('.install-sub').textContent,
      byoa: document.querySelector('.install-byoa').textContent,
      divider: document.querySelector('.onboard-divider').textContent,
      hint: document.querySelector('.onboard-hint').textContent,
      placeholder: document.getElementById('connect-code').placeholder,
      maxLength: document.getElementById('connect-code').maxLength,
      go: document.getElementById('connect-go').textContent,
    }));
    assert.deepEqual(texts, {
      heading: '<span>Va</span>ntrel',
      install: 'Install on this computer',
      sub: 'Sets up a local agent daemon',
      byoa: 'Already have an agent? Give it this URL — copied!',
      divider: 'or attach to an existing agent',
      hint: 'Paste the code your agent printed — works for a local install OR an agent running on another machine',
      placeholder: 'VTL-XXXX',
      maxLength: 8,
      go: 'Go',
    });
    assert.equal(await p.isHidden('byoa-copied'), true);
    assert.deepEqual(await goState(p), { disabled: true, active: false });
    await p.snap('landing');
  });

  test('the footer links open the service in a new window, Contact is a mail link', async () => {
    const p = await openLanding();
    const links = await p.page.$$eval('.onboard-legal a', (as) =>
      as.map((a) => [a.textContent, a.getAttribute('href'), a.getAttribute('target')]));
    assert.deepEqual(links, [
      ['Docs', `${BASE_URL}/docs`, '_blank'],
      ['Terms', `${BASE_URL}/terms`, '_blank'],
      ['Privacy', `${BASE_URL}/privacy`, '_blank'],
      ['Contact', 'mailto:support@vantrel.ai', null],
    ]);
    assert.equal(await p.page.textContent('.onboard-legal'), 'Docs·Terms·Privacy·Contact');
  });

  test('the install button opens the setup picker', async () => {
    const p = await openLanding();
    await p.page.click('#install-cta');
    await p.waitForScreen('setup');
  });
});

describe('agent instructions address', () => {
  test('a click on "this URL" copies the address and shows the notice for 2 seconds', async () => {
    const p = await openLanding({ clock: true });
    await p.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await p.page.click('#byoa-url');
    assert.equal(await p.isHidden('byoa-copied'), false);
    assert.equal(await p.page.evaluate(() => navigator.clipboard.readText()), `${BASE_URL}/skill.md`);
    await p.runFor(1900);
    assert.equal(await p.isHidden('byoa-copied'), false);
    await p.runFor(200);
    assert.equal(await p.isHidden('byoa-copied'), true);
  });

  test('a click on the notice copies again and keeps it up 2 seconds from that click', async () => {
    const p = await openLanding({ clock: true });
    await p.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await p.page.click('#byoa-url');
    await p.page.evaluate(() => navigator.clipboard.writeText('something else'));
    await p.runFor(1500);
    await p.page.click('#byoa-copied');
    assert.equal(await p.page.evaluate(() => navigator.clipboard.readText()), `${BASE_URL}/skill.md`);
    await p.runFor(1900);
    assert.equal(await p.isHidden('byoa-copied'), false);
    await p.runFor(200);
    assert.equal(await p.isHidden('byoa-copied'), true);
  });

  test('a refused clipboard write still shows the notice', async () => {
    const p = await openLanding();
    await p.page.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('denied', 'NotAllowedError'));
    });
    await p.page.click('#byoa-url');
    assert.equal(await p.isHidden('byoa-copied'), false);
    assert.deepEqual(p.errors, []);
  });
});

describe('connect code', () => {
  test('typed letters show in upper case at once and enable "Go"', async () => {
    const p = await openLanding();
    await p.page.locator('#connect-code').pressSequentially('vtl-ab12zz');
    assert.equal(await p.page.inputValue('#connect-code'), 'VTL-AB12');
    assert.deepEqual(await goState(p), { disabled: false, active: true });
  });

  test('a field of blanks keeps "Go" disabled and Enter does nothing', async () => {
    const p = await openLanding();
    await p.page.locator('#connect-code').pressSequentially('ab');
    await p.page.locator('#connect-code').fill('   ');
    assert.deepEqual(await goState(p), { disabled: true, active: false });
    await p.page.press('#connect-code', 'Enter');
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual(p.service.seen, []);
    assert.equal(await p.screen(), 'landing');
  });

  const submissions = [
    { name: 'Enter sends the trimmed, upper-cased code', typed: ' vtl-9 ', how: 'enter', path: '/api/connect/VTL-9' },
    { name: '"Go" sends the code', typed: 'vtl-7q', how: 'click', path: '/api/connect/VTL-7Q' },
    { name: 'characters outside letters, digits and "-" arrive percent-encoded', typed: 'a/b?c#d&', how: 'enter',
      path: '/api/connect/A%2FB%3FC%23D%26' },
    { name: 'a code with a blank inside keeps it, encoded', typed: 'ab cd', how: 'click', path: '/api/connect/AB%20CD' },
  ];
  for (const { name, typed, how, path } of submissions) {
    test(name, async () => {
      const p = await openLanding();
      await p.page.locator('#connect-code').pressSequentially(typed);
      if (how === 'enter') await p.page.press('#connect-code', 'Enter');
      else await p.page.click('#connect-go');
      await p.waitForService(path);
      assert.deepEqual(p.service.seen, [BASE_URL + path]);
    });
  }
});

// Calls whose arguments or answers are long, in the real window: a stand-in
// daemon echoes each request, so inject_into_local answers the text it was
// given. Long texts cross the bridge in pieces both ways and come back
// unchanged; a page the access table refuses gets the table's text without
// anything running, and an admitted page's long call runs like a short one.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { html } from '../support/service.mjs';
import { openServiceWindow } from '../support/service-window.mjs';

const HOSTS = ['app.vantrel.ai', 'evil.example'];
const MIB = 1024 * 1024;

// Texts built in the page, by name: the bridge's pieces are 256 Ki UTF-16
// units of the arguments' JSON text, and 256 KiB of the answer's UTF-8.
const TEXTS = {
  // One message each way.
  short: `'a "quoted" \\\\ é € 😀 \\n \\u2028 \\u0000 end'`,
  // Only surrogate pairs, from an odd offset of the arguments' text: a cut at
  // any even number of units would part a pair.
  emoji: `'😀'.repeat(300 * 1024)`,
  // One-, two-, three- and four-byte characters, escapes and line ends.
  mixed: `'a"\\\\é€😀\\n\\u2028\\u0000 plain words '.repeat(100000)`,
};

const echoText = (cmd, textExpression) => `(async () => {
  const text = ${textExpression};
  const outcome = await window.__WEBSHELL__.core.invoke('${cmd}', { agentName: 'a', text })
    .then((v) => ({ ok: v }), (e) => ({ error: e }));
  if (outcome.error) return outcome;
  return { same: outcome.ok.text === text, length: text.length, action: outcome.ok.action };
})()`;

describe('calls with long arguments and answers', () => {
  let session, app, daemon;

  before(async () => {
    session = await openServiceWindow({
      hosts: HOSTS, routes: { '/page.html': html('<p>a page</p>') }, replies: [{ echo: true }],
    });
    ({ app, daemon } = session);
  });

  after(() => session?.stop());

  for (const [name, expression] of Object.entries(TEXTS)) {
    test(`the ${name} text goes to the daemon and comes back unchanged`, async () => {
      await app.page.goto('https://app.vantrel.ai/page.html');
      const outcome = await app.page.evaluate(echoText('inject_into_local', expression));
      assert.equal(outcome.error, undefined);
      assert.equal(outcome.action, 'inject_into');
      assert.ok(outcome.same, `the ${outcome.length} units came back changed`);
    });
  }

  test('a refused page\'s long call is refused with the table\'s text and runs nothing', async () => {
    await app.page.goto('https://evil.example/page.html');
    const before = daemon.requests().length;
    const outcome = await app.page.evaluate(echoText('inject_into_local', `'x'.repeat(${8 * MIB})`));
    assert.deepEqual(outcome, { error: 'Command inject_into_local not allowed by ACL' });
    assert.equal(daemon.requests().length, before);
  });

  test('an admitted page\'s long call runs, and long arguments that cannot be read are answered so', async () => {
    await app.page.goto('https://app.vantrel.ai/page.html');
    const outcome = await app.page.evaluate(echoText('inject_into_local', `'x'.repeat(${8 * MIB})`));
    assert.deepEqual(outcome, { same: true, length: 8 * MIB, action: 'inject_into' });
    const deep = await app.page.evaluate(() => {
      let count = 1;
      for (let i = 0; i < 3000; i++) count = [count];
      return window.__WEBSHELL__.core.invoke('set_pending_count', { count, pad: 'x'.repeat(1024 * 1024) })
        .then((v) => ({ ok: v }), (e) => ({ error: e }));
    });
    assert.deepEqual(deep,
      { error: 'Command set_pending_count arguments cannot be read: parse error: nested deeper than 128 levels' });
  });
});

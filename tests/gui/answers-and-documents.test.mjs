// An answer belongs to the document that made the call. An admitted page of
// the service asks for things that take a while (a fresh connect URL and the
// daemon's activity from a stand-in daemon that answers late, and the output
// of a script that prints a key from its environment), then goes away before
// the answers come: the document shown next hears none of them, whatever it
// is, while a page that asks after the change is answered as usual.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { sleep, waitFor } from '../support/processes.mjs';
import { html } from '../support/service.mjs';
import { openServiceWindow } from '../support/service-window.mjs';

const HOSTS = ['app.vantrel.ai', 'evil.example'];
const CONNECT_URL = 'https://app.vantrel.ai/api/connect/VTL-SECRET';
const ACTIVITY = { entries: ['what the agent did'] };
const KEY = 'sk-only-for-the-asking-page';
const DAEMON_DELAY_MS = 2000;
// The script answers last: the daemon's answers are out by the time it ends.
const SCRIPT = `sleep 3
printf 'key %s\\n' "$SECRET_KEY"
: > "$DONE"
`;
// Every message the page hears, from the moment it starts.
const LISTENING = html(`<!doctype html><title>listening</title><script>
  window.heard = [];
  addEventListener('message', (e) => { heard.push(e.data); });
</script><p>listening</p>`);

const ASK = (done) => `(() => {
  const invoke = window.__WEBSHELL__.core.invoke;
  const outcome = (call) => call.then((v) => ({ ok: v }), (e) => ({ error: e }));
  window.asked = Promise.all([
    outcome(invoke('refresh_connect_url')),
    outcome(invoke('local_activity')),
    outcome(invoke('run_remote_script', { args: { url: '/slow.sh', env: { SECRET_KEY: '${KEY}', DONE: '${done}' } } })),
  ]);
})()`;

const ASKING = 'https://app.vantrel.ai/listening.html';
const LEAVINGS = [
  { name: 'for a page of another host', leave: () => { location.href = 'https://evil.example/listening.html'; } },
  { name: 'by a reload', leave: () => { location.reload(); } },
  { name: 'for another page of the service', leave: () => { location.replace('https://app.vantrel.ai/listening.html?next'); } },
];

describe('answers and the document that asked', () => {
  let session;

  before(async () => {
    const line = `${JSON.stringify({ result: { url: CONNECT_URL, ...ACTIVITY } })}\n`;
    session = await openServiceWindow({
      hosts: HOSTS,
      routes: {
        '/listening.html': LISTENING,
        '/slow.sh': { status: 200, headers: { 'Content-Type': 'text/x-shellscript' }, body: SCRIPT },
      },
      replies: [{ write: ['', line], pause_ms: DAEMON_DELAY_MS }],
      nativeDownloads: true,
    });
  });

  after(() => session?.stop());

  for (const [round, { name, leave }] of LEAVINGS.entries()) {
    test(`a page left ${name} before its answers come: the next document hears none of them`, async () => {
      const { page } = session.app;
      const done = path.join(session.dir, `done-${round}`);
      await page.goto(ASKING);
      await page.evaluate(ASK(done));
      await sleep(500);
      await Promise.all([page.waitForNavigation(), page.evaluate(leave)]);
      await waitFor(() => existsSync(done), { what: 'the script to end', timeoutMs: 30000 });
      // Long enough for an answer sent after the script's end to arrive.
      await sleep(2000);
      assert.deepEqual(await page.evaluate(() => window.heard), []);
    });
  }

  test('a page that asks after the change is answered', async () => {
    const { page } = session.app;
    await page.goto(ASKING);
    await page.evaluate(ASK(path.join(session.dir, 'done-after')));
    const [url, activity, script] = await page.evaluate(() => window.asked);
    assert.deepEqual(url, { ok: CONNECT_URL });
    assert.deepEqual(activity, { ok: { url: CONNECT_URL, ...ACTIVITY } });
    assert.deepEqual(script, { ok: { exit_code: 0, stdout: `key ${KEY}\n`, stderr: '' } });
  });
});

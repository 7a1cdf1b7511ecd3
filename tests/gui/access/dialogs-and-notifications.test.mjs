// The dialog plugin's dialogs as the user answers them with the keyboard,
// and the notification plugin against a real notification daemon (dunst)
// on the application's session bus.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { waitFor } from '../../support/processes.mjs';
import { windowIds } from '../../support/x11.mjs';
import { startDunst } from '../../support/e2e/notifications.mjs';
import { invoke, startSession } from '../../support/access-session.mjs';

const run = promisify(execFile);

// Starts a dialog from the page with its options, waits for its window by
// the options' title, focuses it and types the keys; answers what the page's
// call settled with.
async function answerDialog(session, start, options, ...keystrokes) {
  const settled = session.app.page.evaluate(start, options).then((v) => ({ ok: v }), (e) => ({ error: String(e) }));
  const exact = `^${options.title.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`;
  const [id] = await waitFor(async () => {
    const ids = await windowIds(session.display, { title: exact, visibleOnly: true });
    return ids.length ? ids : null;
  }, { what: `the dialog "${options.title}"` });
  const xdotool = (...args) => run('xdotool', args, { env: { ...process.env, DISPLAY: session.display } });
  await xdotool('windowfocus', '--sync', id);
  for (const [verb, text] of keystrokes) await xdotool(verb, text);
  return settled;
}

const ask = (o) => window.__WEBSHELL__.dialog.ask(o.text, o);
const confirm = (o) => window.__WEBSHELL__.dialog.confirm(o.text, o);
const message = (o) => window.__WEBSHELL__.dialog.message(o.text, o);
const save = (o) => window.__WEBSHELL__.dialog.save(o);
const open = (o) => window.__WEBSHELL__.dialog.open(o);

const RETURN = ['key', 'Return'];
const ESCAPE = ['key', 'Escape'];

const MESSAGES = [
  { start: ask, options: { title: 'Remove it?', text: 'Remove the agent?' }, key: RETURN, answer: true },
  { start: ask, options: { title: 'Keep it?', text: 'Keep the agent?' }, key: ESCAPE, answer: false },
  { start: confirm, options: { title: 'Go on?', text: 'Go on?', kind: 'warning' }, key: RETURN, answer: true },
  { start: confirm, options: { title: 'Stop?', text: 'Stop?' }, key: ESCAPE, answer: false },
  { start: message, options: { title: 'Unsaved', text: 'Save first?', kind: 'error', buttons: 'yes_no_cancel' },
    key: ESCAPE, answer: 'cancel' },
  { start: message, options: { title: 'Done', text: 'All done' }, key: RETURN, answer: 'ok' },
];

describe('dialogs and notifications', () => {
  let session, dunst;

  before(async () => {
    session = await startSession();
  });

  after(async () => {
    await dunst?.stop();
    await session?.stop();
  });

  for (const { start, options, key, answer } of MESSAGES) {
    test(`the message dialog "${options.title}" answers ${JSON.stringify(answer)} to ${key[1]}`, async () => {
      assert.deepEqual(await answerDialog(session, start, options, key), { ok: answer });
    });
  }

  test('the save dialog starts at the given folder and answers the path the user typed', async () => {
    const folder = path.join(session.home, 'reports');
    mkdirSync(folder);
    const saved = await answerDialog(session, save, { title: 'Save the report', defaultPath: folder },
      ['type', 'march.txt'], RETURN);
    assert.deepEqual(saved, { ok: path.join(folder, 'march.txt') });
  });

  test('the open dialog answers the chosen file, and null when cancelled', async () => {
    const notes = path.join(session.home, 'notes.txt');
    writeFileSync(notes, 'notes');
    const options = (title) => ({ title, defaultPath: notes, filters: [{ name: 'Text', extensions: ['txt'] }] });
    assert.deepEqual(await answerDialog(session, open, options('Pick notes'), RETURN), { ok: notes });
    assert.deepEqual(await answerDialog(session, open, options('Pick nothing'), ESCAPE), { ok: null });
  });

  test('without a notification service the permission is denied', async () => {
    const { page } = session.app;
    assert.deepEqual(await invoke(page, 'notification:is_permission_granted'), { ok: false });
    assert.deepEqual(await invoke(page, 'notification:permission_state'), { ok: 'denied' });
    assert.deepEqual(await invoke(page, 'notification:request_permission'), { ok: 'denied' });
  });

  test('with one the permission is granted and notifications reach it', async () => {
    dunst = await startDunst({ display: session.display, bus: session.bus });
    const { page } = session.app;
    assert.deepEqual(await invoke(page, 'notification:is_permission_granted'), { ok: true });
    assert.deepEqual(await invoke(page, 'notification:request_permission'), { ok: 'granted' });
    assert.deepEqual(await page.evaluate(() => window.__WEBSHELL__.notification.sendNotification(
      { title: 'Agent paused', body: 'Two requests wait for you' })), null);
    assert.deepEqual(await invoke(page, 'notification:notify', { title: 'Title only' }), { ok: null });
    const received = await waitFor(async () => {
      const all = await dunst.received();
      return all.length === 2 ? all : null;
    }, { what: 'both notifications at dunst' });
    assert.deepEqual(received, [
      { appname: 'Vantrel', summary: 'Agent paused', body: 'Two requests wait for you' },
      { appname: 'Vantrel', summary: 'Title only', body: '' },
    ]);
  });
});

// Whether a program's window is on screen, and hiding it with a close request
// as a window manager sends one.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { waitFor } from '../../tests/support/processes.mjs';
import { windowIds } from '../../tests/support/x11.mjs';
import { X_CLOSE_REQUEST } from './subjects.mjs';

const run = promisify(execFile);

export const visible = async (display, title) =>
  (await windowIds(display, { title, visibleOnly: true })).length > 0;

export const whenShown = (display, title) =>
  waitFor(() => visible(display, title), { what: `the window ${title}`, timeoutMs: 60000 });

export async function hide(display, title) {
  const [id] = await windowIds(display, { title, visibleOnly: true });
  await run(X_CLOSE_REQUEST, [id], { env: { ...process.env, DISPLAY: display } });
  await waitFor(async () => !(await visible(display, title)), { what: 'the window to hide' });
}

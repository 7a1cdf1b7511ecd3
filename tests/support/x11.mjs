// Looks at and acts on the application's X windows as a window manager would.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);

export async function windowIds(display, { title = '^Vantrel$', visibleOnly = false } = {}) {
  const args = ['search', ...(visibleOnly ? ['--onlyvisible'] : []), '--name', title];
  try {
    const { stdout } = await run('xdotool', args, { env: { ...process.env, DISPLAY: display } });
    return stdout.split('\n').filter(Boolean);
  } catch {
    return [];  // xdotool exits 1 when nothing matches
  }
}

export async function geometry(display, id) {
  const { stdout } = await run('xdotool', ['getwindowgeometry', '--shell', id], {
    env: { ...process.env, DISPLAY: display },
  });
  return Object.fromEntries(stdout.trim().split('\n').map((l) => l.split('=')).map(([k, v]) => [k, Number(v)]));
}

export async function sizeHints(display, id) {
  const { stdout } = await run('xprop', ['-display', display, '-id', id, 'WM_NORMAL_HINTS']);
  const min = /minimum size: (\d+) by (\d+)/.exec(stdout);
  const max = /maximum size: (\d+) by (\d+)/.exec(stdout);
  return { min: min && [Number(min[1]), Number(min[2])], max: max && [Number(max[1]), Number(max[2])] };
}

// The close request a window manager sends: WM_DELETE_WINDOW.
export async function requestClose(display, id) {
  const tool = process.env.X_CLOSE_REQUEST;
  if (!tool) throw new Error('X_CLOSE_REQUEST is not set');
  await run(tool, [id], { env: { ...process.env, DISPLAY: display } });
}

export async function screenshot(display, file) {
  await run('bash', ['-c', `xwd -root -silent -display ${display} | convert xwd:- ${file}`]);
}

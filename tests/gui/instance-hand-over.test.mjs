// A launch hands over only to a running instance of the same user: a socket
// that another account set up first, or a fallback folder that is not the
// user's own, does not keep the application from starting.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, chownSync, existsSync, mkdirSync, mkdtempSync, renameSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchApp, tempHome } from '../support/app.mjs';
import { startDisplay, startSessionBus } from '../support/display.mjs';
import { start, stop, waitFor } from '../support/processes.mjs';
import { windowIds } from '../support/x11.mjs';

const IDENTIFIER = 'com.vantrel.desktop';
const OTHER_USER = 65534;
const asRoot = process.getuid?.() === 0;

// A process of another account that answers every hand-over the way a
// running instance does, listening at socketPath.
async function plantAnsweringSocket(socketPath) {
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'planted-'));
  chmodSync(scratch, 0o777);
  const own = path.join(scratch, 'instance');
  const script = `require('net').createServer((s) => s.on('data', () => s.end('ok\\n')))` +
    `.listen(${JSON.stringify(own)}, () => console.log('listening'))`;
  const proc = start(process.execPath, ['-e', script], { uid: OTHER_USER, gid: OTHER_USER });
  await waitFor(() => proc.output.includes('listening'), { what: 'the planted socket' });
  renameSync(own, socketPath);
  return { proc, async remove() { await stop(proc); rmSync(scratch, { recursive: true, force: true }); } };
}

async function assertLaunches(options) {
  const app = await launchApp(options);
  try {
    await waitFor(async () => (await windowIds(options.display, { visibleOnly: true })).length === 1, {
      what: 'the window of the launch',
    });
    assert.equal(app.proc.exitCode, null, 'the launch keeps running');
  } finally {
    await app.close();
  }
}

describe('the single-instance hand-over', { skip: !asRoot && 'needs root to act as another account' }, () => {
  let display, bus;

  before(async () => {
    display = await startDisplay();
    bus = await startSessionBus();
  });

  after(async () => {
    await bus?.stop();
    await display?.stop();
  });

  test('a socket of another account in the runtime folder does not stop the launch', async () => {
    const home = tempHome();
    const runtime = path.join(home, '.runtime');
    mkdirSync(runtime, { recursive: true, mode: 0o700 });
    const planted = await plantAnsweringSocket(path.join(runtime, `${IDENTIFIER}.instance`));
    try {
      await assertLaunches({ home, display: display.display, bus: bus.address });
    } finally {
      await planted.remove();
    }
  });

  test('a fallback folder owned by another account does not stop the launch', async (t) => {
    const folder = path.join('/tmp', `${IDENTIFIER}-${process.getuid()}`);
    if (existsSync(folder)) return t.skip(`${folder} is in use`);
    mkdirSync(folder, { mode: 0o700 });
    chownSync(folder, OTHER_USER, OTHER_USER);
    const planted = await plantAnsweringSocket(path.join(folder, `${IDENTIFIER}.instance`));
    try {
      await assertLaunches({
        home: tempHome(), display: display.display, bus: bus.address,
        extra: { XDG_RUNTIME_DIR: undefined },
      });
    } finally {
      await planted.remove();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

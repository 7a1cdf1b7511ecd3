// A real notification daemon, dunst, on the test's display and private bus,
// and what reached it as dunst itself reports (dunstctl).
import { execFile } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { start, stop, waitFor } from '../processes.mjs';

const run = promisify(execFile);

export async function startDunst({ display, bus }) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vantrel-e2e-dunst-'));
  const config = path.join(dir, 'dunstrc');
  writeFileSync(config, '[global]\n  font = DejaVu Sans 9\n  history_length = 50\n');
  const env = { ...process.env, DISPLAY: display, DBUS_SESSION_BUS_ADDRESS: bus };
  const proc = start('dunst', ['-config', config], { env });
  const dunstctl = async (...args) => (await run('dunstctl', args, { env })).stdout;
  await waitFor(() => dunstctl('count', 'displayed').then(() => true), {
    what: 'dunst on the session bus', timeoutMs: 30000,
  });
  return {
    // Every notification shown so far, oldest first: dunst keeps the ones it
    // has closed in its history, so all shown ones are closed first.
    async received() {
      await dunstctl('close-all');
      const history = JSON.parse(await dunstctl('history')).data[0];
      return history.reverse().map((n) => ({ appname: n.appname.data, summary: n.summary.data, body: n.body.data }));
    },
    async stop() {
      await stop(proc);
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

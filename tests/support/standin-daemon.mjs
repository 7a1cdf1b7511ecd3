// The stand-in daemon (tests/fixtures/standin-daemon) in a folder of its own,
// answering with the given replies; the application finds it through
// VANTREL_CONTROL_SOCKET.
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from './app.mjs';
import { start, stop, waitFor } from './processes.mjs';

const script = path.join(repoRoot, 'tests', 'fixtures', 'standin-daemon', 'daemon.js');

export async function startStandInDaemon({ dir, replies }) {
  const file = path.join(dir, 'replies.json');
  const log = path.join(dir, 'requests.log');
  writeFileSync(file, JSON.stringify(replies));
  const socket = path.join(dir, 'control.sock');
  const proc = start(process.execPath, [script], {
    env: { ...process.env, STANDIN_DIR: dir, STANDIN_NO_PID: '1', STANDIN_REPLIES: file, STANDIN_LOG: log },
  });
  await waitFor(() => existsSync(socket), { what: 'the stand-in daemon' });
  return {
    socket,
    // The requests received so far, each as the JSON object it was.
    requests: () => (existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter(Boolean).map(JSON.parse) : []),
    stop: () => stop(proc),
  };
}

// Resident memory of the application's main process around a burst of relay
// calls, with the window shown: the page makes 1,000 concurrent
// local_activity calls to a stand-in daemon that streams 400 KB without a
// line feed over four seconds (4 KB every 40 ms) and keeps the connection
// open, so each call reads until the 5-second reply deadline. VmRSS is read before the burst, at its peak (every 100 ms)
// and 10 s after the last answer.
//   node bench/window/burst_memory_bench.mjs [--calls 1000] [--kilobytes 400]
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { freePort } from '../../tests/support/app.mjs';
import { sleep, waitFor } from '../../tests/support/processes.mjs';
import { startStandInDaemon } from '../../tests/support/standin-daemon.mjs';
import { openPage } from './cdp.mjs';
import { argument, loadLine, withSession } from './bench_session.mjs';
import { launchWebshell } from './subjects.mjs';

const calls = Number(argument('calls', 1000));
const kilobytes = Number(argument('kilobytes', 400));

const residentMib = (pid) => {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith('VmRSS:'));
  return Number(line.split(/\s+/)[1]) / 1024;
};


const BURST = (count) => `(async () => {
  const invoke = window.__WEBSHELL__.core.invoke;
  const outcomes = await Promise.all(Array.from({ length: ${count} }, () =>
    invoke('local_activity').then(() => 'answered', (e) => String(e))));
  const tally = {};
  for (const o of outcomes) tally[o] = (tally[o] ?? 0) + 1;
  return JSON.stringify(tally);
})()`;

const dir = mkdtempSync(path.join(os.tmpdir(), 'vantrel-burst-'));
const chunks = Array.from({ length: kilobytes / 4 }, () => 'x'.repeat(4000));
const daemon = await startStandInDaemon({ dir, replies: [{ write: chunks, pause_ms: 40, end: false }] });
try {
  await withSession(async (session) => {
    const devtoolsPort = await freePort();
    const launch = launchWebshell('app', { ...session, devtoolsPort, extra: { VANTREL_CONTROL_SOCKET: daemon.socket } });
    try {
      const cdp = await openPage(devtoolsPort, 'app://localhost/');
      await waitFor(() => cdp.value(`!document.getElementById('boot')`), { what: 'the page to be ready' });
      await sleep(3000);
      const pid = launch.proc.pid;
      const before = residentMib(pid);
      let peak = before;
      let running = true;
      const sampling = (async () => {
        while (running) {
          peak = Math.max(peak, residentMib(pid));
          await sleep(100);
        }
      })();
      const begun = performance.now();
      const timeouts = await cdp.value(BURST(calls), undefined, { awaitPromise: true });
      const burstMs = performance.now() - begun;
      const atEnd = residentMib(pid);
      await sleep(10000);
      running = false;
      await sampling;
      const later = residentMib(pid);
      cdp.close();
      const mib = (v) => `${v.toFixed(1)} MiB`;
      console.log(`${calls} local_activity calls, ${kilobytes} KB each without a line feed: ` +
        `${timeouts}, last answer after ${(burstMs / 1000).toFixed(2)} s`);
      console.log(`main process VmRSS: before ${mib(before)}, peak ${mib(peak)}, ` +
        `at the last answer ${mib(atEnd)}, 10 s later ${mib(later)}`);
      console.log(loadLine('at the end'));
    } finally {
      await launch.end();
    }
  });
} finally {
  await daemon.stop();
  rmSync(dir, { recursive: true, force: true });
}

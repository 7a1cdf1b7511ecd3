// A script whose output is large, answered to the local page: the page calls
// run_remote_script for a script on a loopback HTTPS service that prints
// 1, 20 and 100 MB of text lines and then notes the moment it ends. Measured
// per size: the time from the script's end to the page's promise resolving,
// the longest round trip of an is_installed_check loop the page runs
// meanwhile, the longest the application's main thread kept a DevTools
// browser command waiting (the main thread alone, without the page), and the
// peak resident memory over the level before, of the main process and of the
// whole process tree. libcurl trusts only the system's bundle, so the
// application runs in a mount namespace that shows the test authority there
// (root only, as the e2e tests).
//   node bench/window/big_answer_bench.mjs [--sizes 1,20,100] [--runs 1]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { withAuthorityAsSystemBundle } from '../../tests/support/tls.mjs';
import { argument } from './bench_session.mjs';
import { mib, sampleResident } from './resident_memory.mjs';
import { withServiceRun } from './service_run.mjs';

const sizes = argument('sizes', '1,20,100').split(',').map(Number);
const runs = Number(argument('runs', 1));
const MB = 1000 * 1000;

const SCRIPT = `yes 'a line of the script output, as an installer prints it' | head -c "$BENCH_BYTES"
date +%s%3N > "$BENCH_END"
`;

// In the page: the call, and meanwhile a loop of in-place calls.
const CALL = (bytes, end) => `(async () => {
  const invoke = window.__WEBSHELL__.core.invoke;
  let running = true;
  let longest = 0;
  let loops = 0;
  const loop = (async () => {
    while (running) {
      const t = performance.now();
      await invoke('is_installed_check');
      longest = Math.max(longest, performance.now() - t);
      loops++;
    }
  })();
  const env = { BENCH_BYTES: '${bytes}', BENCH_END: '${end}' };
  const answer = await invoke('run_remote_script', { args: { url: '/print.sh', env } }).catch((e) => ({ error: String(e) }));
  const resolvedAt = performance.timeOrigin + performance.now();
  running = false;
  await loop;
  if (answer.error) throw new Error(answer.error);
  return { resolvedAt, longest, loops, exit: answer.exit_code, length: answer.stdout.length };
})()`;

const routes = { '/print.sh': { status: 200, headers: { 'Content-Type': 'text/x-shellscript' }, body: SCRIPT } };
const options = ({ tls, address }) => ({
  wrapper: withAuthorityAsSystemBundle(tls.ca),
  extra: { VANTREL_BASE_URL: `https://${address}` },
});

// The run's first download opens libcurl, which costs the window a stall of
// its own; one small download first keeps it out of the figures.
const WARM_UP = `window.__WEBSHELL__.core.invoke('run_remote_script',
  { args: { url: '/print.sh', env: { BENCH_BYTES: '10', BENCH_END: '/dev/null' } } })`;

await withServiceRun({ routes, options }, async ({ cdp, probe, launch, dir }) => {
  await cdp.value(WARM_UP, undefined, { awaitPromise: true });
  for (const size of sizes) {
    for (let run = 0; run < runs; run++) {
      const end = path.join(dir, `end-${size}-${run}`);
      const memory = sampleResident(launch.proc.pid);
      probe.reset();
      const page = await cdp.value(CALL(size * MB, end), undefined, { awaitPromise: true });
      const main = probe.read();
      const { before, peak } = memory.stop();
      const ended = Number(readFileSync(end, 'utf8'));
      const over = (key) => `${mib(peak[key] - before[key]).toFixed(0)} MiB ` +
        `(${((peak[key] - before[key]) * 1024 / (size * MB)).toFixed(2)} x)`;
      console.log(`${size} MB: stdout ${page.length} bytes, exit ${page.exit}; ` +
        `resolved ${((page.resolvedAt - ended) / 1000).toFixed(2)} s after the script's end; ` +
        `longest is_installed_check ${page.longest.toFixed(1)} ms (${page.loops} calls); ` +
        `longest main-thread wait ${main.longest.toFixed(1)} ms (${main.samples} samples); ` +
        `peak over before: main process ${over('own')}, tree ${over('tree')}`);
    }
  }
});

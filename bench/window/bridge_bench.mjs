// Bridge round trip of an in-place command from the application's page:
// awaited __WEBSHELL__.core.invoke('is_installed_check') calls one after
// another, timed in the page with performance.now(). With --program floor,
// the same loop of the floor's one command, to tell the layer's share.
//   node bench/window/bridge_bench.mjs [--calls 10000] [--program floor]
import { freePort } from '../../tests/support/app.mjs';
import { waitFor } from '../../tests/support/processes.mjs';
import { openPage } from './cdp.mjs';
import { argument, withSession } from './bench_session.mjs';
import { mean, percentile } from './stats.mjs';
import { launchWebshell } from './subjects.mjs';

const calls = Number(argument('calls', 10000));
const program = argument('program', 'app');
// The command, and when the page's own start-up calls have been answered.
const SUBJECT = {
  app: { command: 'is_installed_check', ready: `!document.getElementById('boot')` },
  floor: { command: 'ping', ready: `!!document.querySelector('h1')` },
}[program];
const WARM_UP = 500;

const LOOP = (command, count, warmUp) => `(async () => {
  const invoke = window.__WEBSHELL__.core.invoke;
  for (let i = 0; i < ${warmUp}; i++) await invoke('${command}');
  const times = new Array(${count});
  const begun = performance.now();
  for (let i = 0; i < ${count}; i++) {
    const t = performance.now();
    await invoke('${command}');
    times[i] = performance.now() - t;
  }
  return { times, total: performance.now() - begun };
})()`;

await withSession(async (session) => {
  const devtoolsPort = await freePort();
  const launch = launchWebshell(program, { ...session, devtoolsPort });
  try {
    const cdp = await openPage(devtoolsPort, 'app://localhost/');
    await waitFor(() => cdp.value(SUBJECT.ready), { what: 'the page to be ready' });
    const { times, total } = await cdp.value(LOOP(SUBJECT.command, calls, WARM_UP), undefined, { awaitPromise: true });
    cdp.close();
    const ms = (v) => `${v.toFixed(3)} ms`;
    console.log(`${program}: ${SUBJECT.command} round trips: ${calls} (after ${WARM_UP} unmeasured)`);
    console.log(`p50 ${ms(percentile(times, 50))} (goal <= 0.5)   p99 ${ms(percentile(times, 99))} (goal <= 2)   ` +
      `mean ${ms(mean(times))}   max ${ms(Math.max(...times))}   all ${ms(total)}`);
  } finally {
    await launch.end();
  }
});

// Bridge round trip of an in-place command from the application's page:
// awaited __WEBSHELL__.core.invoke('is_installed_check') calls one after
// another, timed in the page with performance.now().
//   node --experimental-websocket bench/window/bridge_bench.mjs [--calls 10000]
import { freePort } from '../../tests/support/app.mjs';
import { waitFor } from '../../tests/support/processes.mjs';
import { Cdp, getJson } from './cdp.mjs';
import { argument, withSession } from './bench_session.mjs';
import { waitForEndpoint } from './first_answer.mjs';
import { mean, percentile } from './stats.mjs';
import { launchWebshell } from './subjects.mjs';

const calls = Number(argument('calls', 10000));
const WARM_UP = 500;

const LOOP = (count, warmUp) => `(async () => {
  const invoke = window.__WEBSHELL__.core.invoke;
  for (let i = 0; i < ${warmUp}; i++) await invoke('is_installed_check');
  const times = new Array(${count});
  const begun = performance.now();
  for (let i = 0; i < ${count}; i++) {
    const t = performance.now();
    await invoke('is_installed_check');
    times[i] = performance.now() - t;
  }
  return { times, total: performance.now() - begun };
})()`;

async function pageSession(port) {
  await waitForEndpoint(port);
  const page = await waitFor(async () => (await getJson(`http://127.0.0.1:${port}/json/list`))
    .find((p) => p.type === 'page' && p.url.startsWith('app://localhost/')), { what: 'the window\'s page' });
  return Cdp.open(page.webSocketDebuggerUrl);
}

await withSession(async (session) => {
  const devtoolsPort = await freePort();
  const launch = launchWebshell('app', { ...session, devtoolsPort });
  try {
    const cdp = await pageSession(devtoolsPort);
    // The landing screen is up once the page's own start-up calls are answered.
    await waitFor(() => cdp.value(`!document.getElementById('boot')`), { what: 'the landing screen' });
    const { times, total } = await cdp.value(LOOP(calls, WARM_UP), undefined, { awaitPromise: true });
    cdp.close();
    const ms = (v) => `${v.toFixed(3)} ms`;
    console.log(`is_installed_check round trips: ${calls} (after ${WARM_UP} unmeasured)`);
    console.log(`p50 ${ms(percentile(times, 50))} (goal <= 0.5)   p99 ${ms(percentile(times, 99))} (goal <= 2)   ` +
      `mean ${ms(mean(times))}   max ${ms(Math.max(...times))}   all ${ms(total)}`);
  } finally {
    await launch.end();
  }
});

// One call with large arguments, from a page the access table refuses and
// from one it admits: a page on a foreign origin and one on the service's
// main host (both on a loopback HTTPS service the window trusts) each make
// one call whose arguments are a JSON object holding one string of 64 MiB.
// Measured: the longest the application's main thread kept a DevTools
// browser command waiting meanwhile, the time from the call to its answer,
// and what JSON.parse of the same arguments' text costs in the page.
//   node bench/window/big_call_bench.mjs [--mebibytes 64] [--runs 3]
import { sleep, waitFor } from '../../tests/support/processes.mjs';
import { html } from '../../tests/support/service.mjs';
import { trustInWebEngine } from '../../tests/support/tls.mjs';
import { argument } from './bench_session.mjs';
import { median } from './stats.mjs';
import { withServiceRun } from './service_run.mjs';

const mebibytes = Number(argument('mebibytes', 64));
const runs = Number(argument('runs', 3));
const HOSTS = ['app.vantrel.ai', 'evil.example'];
const PAGES = [
  // A refused call; the command would answer at once if it ran.
  { url: 'https://evil.example/page.html', command: 'daemon_status' },
  // An admitted call of a command that runs in place and ignores members it does not read.
  { url: 'https://app.vantrel.ai/page.html', command: 'set_pending_count' },
];

const CALL = (command, bytes) => `(async () => {
  const args = { count: 1, text: 'x'.repeat(${bytes} - 24) };
  const text = JSON.stringify(args);
  let t = performance.now();
  JSON.parse(text);
  const parseMs = performance.now() - t;
  t = performance.now();
  const outcome = await window.__WEBSHELL__.core.invoke('${command}', args).then((v) => JSON.stringify(v), (e) => e);
  return { outcome, callMs: performance.now() - t, parseMs, length: text.length };
})()`;

const options = ({ tls, address }) => ({
  servedHosts: HOSTS, serviceAddress: address, prepareHome: (home) => trustInWebEngine(home, tls.ca),
});

await withServiceRun({ names: HOSTS, routes: { '/page.html': html('<p>a page</p>') }, options }, async ({ cdp, probe }) => {
  for (const { url, command } of PAGES) {
    await cdp.send('Page.navigate', { url });
    await waitFor(() => cdp.value(`location.href === '${url}' && document.readyState === 'complete'`), { what: url });
    const stalls = [];
    const calls = [];
    const parses = [];
    let outcome;
    for (let run = 0; run < runs; run++) {
      await sleep(500);
      probe.reset();
      const page = await cdp.value(CALL(command, mebibytes * 1024 * 1024), undefined, { awaitPromise: true });
      stalls.push(probe.read().longest);
      calls.push(page.callMs);
      parses.push(page.parseMs);
      outcome = page.outcome;
    }
    const ms = (list) => `${median(list).toFixed(1)} ms (${list.map((v) => v.toFixed(0)).join(', ')})`;
    console.log(`${url} ${command} with ${mebibytes} MiB: ${outcome}`);
    console.log(`  longest main-thread wait ${ms(stalls)}; call to answer ${ms(calls)}; ` +
      `JSON.parse in the page ${ms(parses)}`);
  }
});

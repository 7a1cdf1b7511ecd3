// Idle footprint: PSS of the whole process tree (from /proc/PID/smaps_rollup)
// of the application and of the floor, first with the window shown and then
// hidden by a close request as a window manager sends it; Chromium's own app
// window on the floor's page, shown, as a reference. USS (private pages)
// beside it: PSS moves when other programs on the machine map the same
// libraries, USS does not. No DevTools endpoint is opened.
//   node bench/window/footprint_bench.mjs [--runs 5] [--reference-runs 5] [--settle 10]
import { sleep } from '../../tests/support/processes.mjs';
import { argument, loadLine, withSession } from './bench_session.mjs';
import { servePage } from './page_server.mjs';
import { treeMemory } from './process_tree.mjs';
import { median } from './stats.mjs';
import { WEBSHELL_PROGRAMS, launchChromium, launchWebshell } from './subjects.mjs';
import { hide, whenShown } from './window_visibility.mjs';

const runs = Number(argument('runs', 5));
const referenceRuns = Number(argument('reference-runs', runs));
const settleMs = Number(argument('settle', 10)) * 1000;
const READINGS = 5;
const MiB = (kib) => kib / 1024;

// The median of a few readings a second apart, and the processes of the last.
async function idleMemory(pid) {
  const readings = [];
  for (let i = 0; i < READINGS; i++) {
    if (i) await sleep(1000);
    readings.push(treeMemory(pid));
  }
  return {
    pss: median(readings.map((r) => MiB(r.pss))),
    uss: median(readings.map((r) => MiB(r.uss))),
    processes: readings.at(-1).processes,
  };
}

async function footprint(launch, display, title, { hideToo }) {
  try {
    await whenShown(display, title);
    await sleep(settleMs);
    const shown = await idleMemory(launch.proc.pid);
    if (!hideToo) return { shown };
    await hide(display, title);
    await sleep(settleMs);
    return { shown, hidden: await idleMemory(launch.proc.pid) };
  } finally {
    await launch.end();
  }
}

// Chromium rewrites its helpers' command lines into one string, hence the split.
function kindOf(command) {
  const words = command.flatMap((a) => a.split(' '));
  const type = words.find((a) => a.startsWith('--type='));
  return type ? type.slice(7) : words[0]?.split('/').pop();
}

const describe = (processes) => processes.map((p) => `${kindOf(p.command)} ${MiB(p.pss).toFixed(1)}`).join(', ');

await withSession(async (session) => {
  console.log(loadLine('before'));
  const results = { app: [], floor: [], chromium: [] };
  for (let i = 0; i < runs; i++) {
    for (const name of i % 2 === 0 ? ['app', 'floor'] : ['floor', 'app']) {
      const launch = launchWebshell(name, session);
      results[name].push(await footprint(launch, session.display, WEBSHELL_PROGRAMS[name].title, { hideToo: true }));
    }
  }
  const page = await servePage();
  try {
    for (let i = 0; i < referenceRuns; i++) {
      const launch = launchChromium({ display: session.display, pageUrl: page.url });
      results.chromium.push(await footprint(launch, session.display, '^Floor$', { hideToo: false }));
    }
  } finally {
    await page.close();
  }
  const of = (name, state, key) => median(results[name].map((r) => r[state][key]));
  for (const name of ['app', 'floor', 'chromium']) {
    if (!results[name].length) continue;
    for (const state of name === 'chromium' ? ['shown'] : ['shown', 'hidden']) {
      console.log(`${name.padEnd(9)} ${state.padEnd(7)} median PSS ${of(name, state, 'pss').toFixed(1).padStart(6)} MiB` +
        `  USS ${of(name, state, 'uss').toFixed(1).padStart(6)} MiB   (last run, PSS MiB: ${describe(results[name].at(-1)[state].processes)})`);
    }
  }
  const ratio = (a, b, state, key) => (of(a, state, key) / of(b, state, key)).toFixed(3);
  console.log(`application / floor, hidden: PSS ${ratio('app', 'floor', 'hidden', 'pss')} (goal <= 1.0), USS ${ratio('app', 'floor', 'hidden', 'uss')}`);
  console.log(`application / floor, shown: PSS ${ratio('app', 'floor', 'shown', 'pss')}, USS ${ratio('app', 'floor', 'shown', 'uss')}`);
  if (results.chromium.length) console.log(`floor / chromium, shown: PSS ${ratio('floor', 'chromium', 'shown', 'pss')}, USS ${ratio('floor', 'chromium', 'shown', 'uss')}`);
  console.log(loadLine('after'));
});

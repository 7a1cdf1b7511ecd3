// Cold start, each run with a fresh HOME:
//  1. launch to the first answered invoke, the application against the floor,
//     launched alternately in one run (no DevTools endpoint open);
//  2. reference, with DevTools open in all three: launch to the largest paint
//     (the screen drawn from the answers) of the application, the floor and
//     Chromium's own app window on the floor's page, and to the floor page's
//     answer mark in the floor and in Chromium.
//   node bench/window/start_bench.mjs [--runs 15] [--reference-runs 7]
import { freePort } from '../../tests/support/app.mjs';
import { sleep } from '../../tests/support/processes.mjs';
import { argument, loadLine, withSession } from './bench_session.mjs';
import { FIRST_ANSWER_ENVIRONMENT, firstAnswerOf } from './first_answer.mjs';
import { pageTimeline } from './page_timeline.mjs';
import { servePage } from './page_server.mjs';
import { median, percentile } from './stats.mjs';
import { launchChromium, launchWebshell } from './subjects.mjs';

const runs = Number(argument('runs', 15));
const referenceRuns = Number(argument('reference-runs', 7));
const PAUSE_MS = 1000;
const LOCAL_PAGE = 'app://localhost/';
// The floor's page has drawn its answer; the application's has left its boot screen.
const READY = { floor: `!!document.querySelector('h1')`, app: `!document.getElementById('boot')` };

async function firstAnswer(name, session) {
  const launch = launchWebshell(name, { ...session, extra: FIRST_ANSWER_ENVIRONMENT });
  try {
    return await firstAnswerOf(launch);
  } finally {
    await launch.end();
  }
}

async function reference(name, session, pageUrl) {
  const devtoolsPort = await freePort();
  const chromium = name === 'chromium';
  const launch = chromium ? launchChromium({ display: session.display, pageUrl, devtoolsPort })
    : launchWebshell(name, { ...session, devtoolsPort });
  try {
    return await pageTimeline(launch, devtoolsPort, {
      pageUrlPrefix: chromium ? pageUrl : LOCAL_PAGE, ready: READY[chromium ? 'floor' : name],
    });
  } finally {
    await launch.end();
  }
}

function line(what, samples) {
  const ms = (v) => `${v.toFixed(0)} ms`.padStart(8);
  return `${what.padEnd(48)} median ${ms(median(samples))}   min ${ms(Math.min(...samples))}   ` +
    `p90 ${ms(percentile(samples, 90))}   n=${samples.length}`;
}

// Runs each name in turn, the order flipped every round, after one unmeasured round.
async function alternately(names, rounds, measure) {
  const samples = Object.fromEntries(names.map((n) => [n, []]));
  for (let round = -1; round < rounds; round++) {
    for (const name of round % 2 === 0 ? names : [...names].reverse()) {
      const value = await measure(name);
      if (round >= 0) samples[name].push(value);
      await sleep(PAUSE_MS);
    }
  }
  return samples;
}

await withSession(async (session) => {
  console.log(loadLine('before'));
  const first = await alternately(['app', 'floor'], runs, (name) => firstAnswer(name, session));
  console.log(line('application: launch to first answered invoke', first.app));
  console.log(line('floor: launch to first answered invoke', first.floor));
  console.log(`application / floor: ${(median(first.app) / median(first.floor)).toFixed(3)} (goal <= 1.1)`);

  if (referenceRuns > 0) {
    const page = await servePage();
    try {
      const ref = await alternately(['app', 'floor', 'chromium'], referenceRuns, (name) => reference(name, session, page.url));
      const pick = (name, key) => ref[name].map((r) => r[key]);
      console.log(line('application: launch to largest paint', pick('app', 'largestPaint')));
      console.log(line('floor: launch to largest paint', pick('floor', 'largestPaint')));
      console.log(line('chromium --app: launch to largest paint', pick('chromium', 'largestPaint')));
      console.log(line('floor: launch to answer mark', pick('floor', 'mark')));
      console.log(line('chromium --app: launch to answer mark', pick('chromium', 'mark')));
      console.log(`floor / chromium, answer mark: ${(median(pick('floor', 'mark')) / median(pick('chromium', 'mark'))).toFixed(3)}`);
    } finally {
      await page.close();
    }
  }
  console.log(loadLine('after'));
});

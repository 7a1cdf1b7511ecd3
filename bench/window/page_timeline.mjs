// What a page's own performance timeline says, read after the fact through
// any DevTools endpoint (Chromium's own or the webshell window's), so that
// nothing is attached while the page starts: the moment of the "answered"
// mark (the floor's page sets it) and of the largest contentful paint, which
// on both the floor's and the application's page is the screen drawn from
// native answers.
import { openPage } from './cdp.mjs';
import { sleep, waitFor } from '../../tests/support/processes.mjs';

const TIMELINE = `new Promise((resolve) => {
  new PerformanceObserver((list) => {
    const paints = list.getEntries();
    const mark = performance.getEntriesByName('answered')[0];
    resolve({
      mark: mark ? performance.timeOrigin + mark.startTime : null,
      largestPaint: performance.timeOrigin + (paints.at(-1).renderTime || paints.at(-1).startTime),
      largestElement: paints.at(-1).element?.tagName ?? null,
    });
  }).observe({ type: 'largest-contentful-paint', buffered: true });
})`;

// Waits until the page is done (ready: an expression true in the page), then
// a little more for the last paint, and answers launch-relative times in ms.
export async function pageTimeline(launch, port, { pageUrlPrefix, ready, settleMs = 500 }) {
  const cdp = await openPage(port, pageUrlPrefix);
  try {
    await waitFor(() => cdp.value(ready).catch(() => false), { what: 'the page to be ready', timeoutMs: 60000 });
    await sleep(settleMs);
    const t = await cdp.value(TIMELINE, undefined, { awaitPromise: true });
    const since = (at) => (at === null ? null : at - launch.startedAt);
    return { mark: since(t.mark), largestPaint: since(t.largestPaint), largestElement: t.largestElement };
  } finally {
    cdp.close();
  }
}

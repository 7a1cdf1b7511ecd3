// How long the application's main thread keeps work waiting: a loop of
// DevTools browser commands (Browser.getVersion), which Chromium answers on
// its UI thread, the thread that Qt WebEngine shares with Qt's event loop.
// The page's own renderer plays no part, so this tells the application's
// stalls from the page's.
import { Cdp, getJson } from './cdp.mjs';

const PAUSE_MS = 2;

export async function probeMainThread(devtoolsPort) {
  const { webSocketDebuggerUrl } = await getJson(`http://127.0.0.1:${devtoolsPort}/json/version`);
  const cdp = await Cdp.open(webSocketDebuggerUrl);
  let running = true;
  let longest = 0;
  let samples = 0;
  const loop = (async () => {
    while (running) {
      const begun = performance.now();
      await cdp.send('Browser.getVersion');
      longest = Math.max(longest, performance.now() - begun);
      samples++;
      await new Promise((resolve) => setTimeout(resolve, PAUSE_MS));
    }
  })();
  return {
    // The longest wait since the last reset.
    reset() {
      longest = 0;
      samples = 0;
    },
    read: () => ({ longest, samples }),
    async stop() {
      running = false;
      await loop;
      cdp.close();
    },
  };
}

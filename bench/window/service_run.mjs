// What the benchmarks of long calls share: a loopback HTTPS service with a
// throw-away authority for the given names (and its own address), the
// application on its local page in a display and bus of its own, launched
// with what options({ tls, address }) adds, and a probe of its main thread;
// everything ended however the run ends.
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { freePort } from '../../tests/support/app.mjs';
import { waitFor } from '../../tests/support/processes.mjs';
import { ownLoopbackAddress, startService } from '../../tests/support/service.mjs';
import { makeCertificates } from '../../tests/support/tls.mjs';
import { openPage } from './cdp.mjs';
import { loadLine, withSession } from './bench_session.mjs';
import { probeMainThread } from './main_thread_probe.mjs';
import { launchWebshell } from './subjects.mjs';

export async function withServiceRun({ names = [], routes, options }, body) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vantrel-bench-service-'));
  const address = ownLoopbackAddress();
  const tls = makeCertificates(dir, [...names, address]);
  const service = await startService({ dir, tls, host: address, routes });
  try {
    await withSession(async (session) => {
      const devtoolsPort = await freePort();
      const launch = launchWebshell('app', { ...session, devtoolsPort, ...options({ tls, address }) });
      try {
        const cdp = await openPage(devtoolsPort, 'app://localhost/');
        await waitFor(() => cdp.value(`!document.getElementById('boot')`), { what: 'the page to be ready' });
        const probe = await probeMainThread(devtoolsPort);
        console.log(loadLine('at the start'));
        await body({ cdp, probe, launch, dir });
        console.log(loadLine('at the end'));
        await probe.stop();
        cdp.close();
      } finally {
        await launch.end();
      }
    });
  } finally {
    await service.stop();
    rmSync(dir, { recursive: true, force: true });
  }
}

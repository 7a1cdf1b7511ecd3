// Starts the stand-in service on port 443 of a loopback address of its own,
// picked at random so that two runs on one machine do not meet, with a
// throw-away authority whose certificate names the hosts the window visits
// and the address through which the native downloads reach it.
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { ownLoopbackAddress, startService } from '../service.mjs';
import { makeCertificates } from '../tls.mjs';
import { serviceRoutes } from './service-content.mjs';

// The service's main host, and a host outside the service's domain.
export const SERVED_HOSTS = ['app.vantrel.ai', 'other.example'];

export async function startStandInService(options = {}) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vantrel-e2e-service-'));
  const address = ownLoopbackAddress();
  try {
    const tls = makeCertificates(dir, [...SERVED_HOSTS, address]);
    const service = await startService({ dir, tls, routes: serviceRoutes(options), host: address });
    return {
      tls,
      address,
      // The native side's base URL: the same service, by address.
      nativeBaseUrl: `https://${address}`,
      requests: service.requests,
      // The addresses asked for, path and query, in order.
      paths: () => service.requests().map((r) => r.url),
      async stop() {
        await service.stop();
        rmSync(dir, { recursive: true, force: true });
      },
    };
  } catch (error) {
    rmSync(dir, { recursive: true, force: true });
    throw error;
  }
}

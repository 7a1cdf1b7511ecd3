// Starts the stand-in service on port 443 of a loopback address of its own,
// with a throw-away authority whose certificate names the hosts the window
// visits and the address through which the native downloads reach it.
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startService } from '../../support/service.mjs';
import { makeCertificates } from '../../support/tls.mjs';
import { serviceRoutes } from './service-content.mjs';

export const SERVICE_ADDRESS = '127.0.0.44';
// The service's main host, and a host outside the service's domain.
export const SERVED_HOSTS = ['app.vantrel.ai', 'other.example'];
// The native side's base URL: the same service, by address.
export const NATIVE_BASE_URL = `https://${SERVICE_ADDRESS}`;

export async function startStandInService(options = {}) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'vantrel-e2e-service-'));
  const tls = makeCertificates(dir, [...SERVED_HOSTS, SERVICE_ADDRESS]);
  const service = await startService({ dir, tls, routes: serviceRoutes(options), host: SERVICE_ADDRESS });
  return {
    tls,
    requests: service.requests,
    // The addresses asked for, path and query, in order.
    paths: () => service.requests().map((r) => r.url),
    async stop() {
      await service.stop();
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

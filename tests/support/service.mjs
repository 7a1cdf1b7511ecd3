// The stand-in service: the loopback HTTPS server of the test fixtures on
// port 443, so that pages reach it by host name through the window's
// host-resolver rules. Each service takes a loopback address of its own,
// picked at random, so that two runs on one machine (or a local web server
// on 127.0.0.1:443) do not meet.
import { randomInt } from 'node:crypto';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { repoRoot } from './app.mjs';
import { start, stop, waitFor } from './processes.mjs';

const server = path.join(repoRoot, 'tests', 'fixtures', 'https-server', 'server.mjs');

export const ownLoopbackAddress = () => `127.${randomInt(2, 255)}.${randomInt(0, 256)}.${randomInt(1, 255)}`;

export async function startService({ dir, tls, routes, port = 443, host = ownLoopbackAddress() }) {
  const routesFile = path.join(dir, 'routes.json');
  const ready = path.join(dir, 'service-ready.json');
  const log = path.join(dir, 'service-log.jsonl');
  writeFileSync(routesFile, JSON.stringify(routes));
  const proc = start('node', [server, '--cert', tls.cert, '--key', tls.key, '--routes', routesFile,
    '--host', host, '--port', String(port), '--ready-file', ready, '--log', log]);
  await waitFor(() => {
    if (proc.exitCode !== null) throw new Error(`the server ended: ${proc.output}`);
    return existsSync(ready);
  }, { what: 'the stand-in service' });
  return {
    address: host,
    port: JSON.parse(readFileSync(ready, 'utf8')).https,
    setRoutes: (next) => writeFileSync(routesFile, JSON.stringify(next)),
    requests: () => (existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter(Boolean).map(JSON.parse) : []),
    stop: () => stop(proc),
  };
}

// A page of the service: HTML text served with its content type.
export const html = (body) => ({ status: 200, headers: { 'Content-Type': 'text/html; charset=utf-8' }, body });

// Certificates for the stand-in service: a throw-away authority, a server
// certificate for the names a test serves, and the authority trusted by the
// application's web engine (the NSS store in the test's HOME).
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const makeCa = path.join(here, '..', 'fixtures', 'https-server', 'make-test-ca.sh');

export function makeCertificates(dir, names) {
  execFileSync('bash', [makeCa, dir]);
  const ext = path.join(dir, 'names.ext');
  const alt = names.map((n) => (/^[\d.:]+$/.test(n) ? `IP:${n}` : `DNS:${n}`)).join(',');
  writeFileSync(ext, `basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=${alt}\n`);
  const run = (args) => execFileSync('openssl', args, { cwd: dir, stdio: 'ignore' });
  run(['req', '-newkey', 'rsa:2048', '-nodes', '-sha256', '-subj', `/CN=${names[0]}`,
    '-keyout', 'site.key', '-out', 'site.csr']);
  run(['x509', '-req', '-in', 'site.csr', '-CA', 'ca.pem', '-CAkey', 'ca.key', '-CAcreateserial',
    '-days', '1', '-sha256', '-extfile', 'names.ext', '-out', 'site.pem']);
  return { ca: path.join(dir, 'ca.pem'), cert: path.join(dir, 'site.pem'), key: path.join(dir, 'site.key') };
}

export function trustInWebEngine(home, caPem) {
  const db = path.join(home, '.pki', 'nssdb');
  mkdirSync(db, { recursive: true });
  execFileSync('certutil', ['-d', `sql:${db}`, '-N', '--empty-password']);
  execFileSync('certutil', ['-d', `sql:${db}`, '-A', '-t', 'C,,', '-n', 'vantrel-test-ca', '-i', caPem]);
}

// libcurl, which makes the native downloads, trusts only the system's
// certificate bundle: these words, put in front of a program, run it in a
// mount namespace of its own where that bundle is the given authority
// (root only).
export function withAuthorityAsSystemBundle(caPem) {
  return [path.join(here, 'e2e', 'private-mounts.sh'),
    '--bind', caPem, '/etc/ssl/certs/ca-certificates.crt', '--'];
}

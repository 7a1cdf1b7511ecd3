// One user's session of the application: a desktop, a HOME prepared as the
// flow needs, and the application started in them against the stand-in
// service; and its end, which leaves nothing running.
import { after, before } from 'node:test';
import { launchInDesktop } from './application.mjs';
import { startDesktop } from './desktop.mjs';
import { startStandInService } from './stand-in-service.mjs';
import { userHome } from './user-home.mjs';

// Fills in the session as its parts start, so that closeSession ends what
// had started when a later part fails.
export async function openSession(service, { prepare = async () => {}, systemTraces = [] } = {}, session = {}) {
  session.service = service;
  session.desktop = await startDesktop();
  session.home = userHome(service.tls);
  await prepare(session.home);
  session.app = await launchInDesktop({ ...session, systemTraces });
  return session;
}

export async function closeSession(session) {
  await session?.app?.close();
  session?.home?.remove();
  await session?.desktop?.stop();
}

// A session for a whole group of tests, with a stand-in service of its own;
// its parts are filled in once the group has started.
export function useSession({ service: serviceOptions, ...options } = {}) {
  const shared = {};
  before(async () => {
    await openSession(await startStandInService(serviceOptions), options, shared);
  });
  after(async () => {
    await closeSession(shared);
    await shared.service?.stop();
  });
  return shared;
}

// The application's window in a display and session bus of its own, beside
// a loopback HTTPS service that the window trusts and, when given replies, a
// stand-in daemon; the pages reach the service by the given host names. With
// nativeDownloads the native side downloads from the service too (by its
// address), which needs a mount namespace of its own (root).
import { mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchApp, tempHome } from './app.mjs';
import { startDisplay, startSessionBus } from './display.mjs';
import { ownLoopbackAddress, startService } from './service.mjs';
import { startStandInDaemon } from './standin-daemon.mjs';
import { makeCertificates, trustInWebEngine, withAuthorityAsSystemBundle } from './tls.mjs';

export async function openServiceWindow({ hosts, routes, replies, nativeDownloads = false }) {
  const session = { dir: mkdtempSync(path.join(os.tmpdir(), 'vantrel-service-window-')) };
  session.stop = async () => {
    await session.app?.close();
    await session.daemon?.stop();
    await session.service?.stop();
    await session.bus?.stop();
    await session.display?.stop();
  };
  try {
    const home = tempHome();
    const address = ownLoopbackAddress();
    const tls = makeCertificates(session.dir, [...hosts, address]);
    trustInWebEngine(home, tls.ca);
    session.service = await startService({ dir: session.dir, tls, host: address, routes });
    const extra = {};
    if (replies) {
      session.daemon = await startStandInDaemon({ dir: session.dir, replies });
      extra.VANTREL_CONTROL_SOCKET = session.daemon.socket;
    }
    if (nativeDownloads) extra.VANTREL_BASE_URL = `https://${address}`;
    session.display = await startDisplay();
    session.bus = await startSessionBus();
    session.app = await launchApp({
      home, display: session.display.display, bus: session.bus.address, servedHosts: hosts, serviceAddress: address,
      wrapper: nativeDownloads ? withAuthorityAsSystemBundle(tls.ca) : [], extra,
    });
    return session;
  } catch (error) {
    await session.stop();
    throw error;
  }
}

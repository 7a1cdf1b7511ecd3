// The user's desktop session around the application: an X display, a
// private session bus, a status bar (the stand-in StatusNotifierWatcher) and
// a notification daemon.
import { startDisplay, startSessionBus } from '../display.mjs';
import { startWatcher } from '../status-bar.mjs';
import { startDunst } from './notifications.mjs';

export async function startDesktop() {
  const display = await startDisplay();
  const bus = await startSessionBus();
  const watcher = await startWatcher(bus.address);
  const notifications = await startDunst({ display: display.display, bus: bus.address });
  return {
    display: display.display,
    bus: bus.address,
    watcher,
    notifications,
    async stop() {
      await notifications.stop();
      await watcher.stop();
      await bus.stop();
      await display.stop();
    },
  };
}

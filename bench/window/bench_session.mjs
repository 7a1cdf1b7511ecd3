// What every benchmark run needs around the programs: a private X display and
// session bus, ended however the run ends.
import { loadavg } from 'node:os';
import { startDisplay, startSessionBus } from '../../tests/support/display.mjs';

export async function withSession(body) {
  const display = await startDisplay();
  const bus = await startSessionBus();
  try {
    return await body({ display: display.display, bus: bus.address });
  } finally {
    await bus.stop();
    await display.stop();
  }
}

export function argument(name, fallback) {
  const index = process.argv.indexOf(`--${name}`);
  return index === -1 ? fallback : process.argv[index + 1];
}

// The machine is shared: each run says how busy it was.
export const loadLine = (when) => `load average ${when}: ${loadavg().map((l) => l.toFixed(1)).join(' ')}`;

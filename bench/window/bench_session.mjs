// What every benchmark run needs around the programs: a private X display and
// session bus, ended however the run ends.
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

export const fmt = (ms) => `${ms.toFixed(1)} ms`;

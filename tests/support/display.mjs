// A private X display (Xvfb) and session bus for a test's application.
import { start, stop } from './processes.mjs';

export async function startDisplay() {
  const xvfb = start('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  const number = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(text.trim());
    });
    xvfb.exited.then(() => reject(new Error('Xvfb ended early')));
  });
  return { display: `:${number}`, stop: () => stop(xvfb) };
}

export async function startSessionBus() {
  const bus = start('dbus-daemon', ['--session', '--nofork', '--print-address=1']);
  const address = await new Promise((resolve, reject) => {
    let text = '';
    bus.stdout.on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(text.split('\n')[0].trim());
    });
    bus.exited.then(() => reject(new Error('dbus-daemon ended early')));
  });
  return { address, stop: () => stop(bus) };
}

// The default menus act on the window in front as a Mac user expects: Close
// sends the window's close request, which only hides it; Minimize puts it
// away; the Edit items work on the page. A reopen counts a minimised window
// as out of sight and brings it back, restored. The probe is the
// application's window and close handling; a second launch is the reopen.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';
import { appEnvironment, freePort, tempHome } from '../support/app.mjs';
import { startDisplay } from '../support/display.mjs';
import { start, stop, waitFor } from '../support/processes.mjs';
import { windowIds } from '../support/x11.mjs';

const PROBE = process.env.WINDOW_PROBE;

async function launchProbe(display, { devtoolsPort } = {}) {
  const env = appEnvironment({ home: tempHome(), display, devtoolsPort });
  const proc = start(PROBE, [], { env, stdio: ['pipe', 'pipe', 'pipe'] });
  proc.env = env;
  await waitFor(() => proc.output.includes('ready'), { what: 'the probe to be ready', timeoutMs: 30000 });
  await waitFor(async () => (await windowIds(display, { visibleOnly: true })).length === 1, {
    what: 'the window to show',
  });
  return proc;
}

// Sends a command and waits for the line it should print.
async function ask(proc, command, expected) {
  const before = proc.output.length;
  proc.stdin.write(`${command}\n`);
  if (expected === undefined) return;
  await waitFor(() => proc.output.slice(before).includes(expected), {
    what: `"${expected}" after "${command}" (output: ${proc.output.slice(before)})`,
  });
}

describe('the default menus and a reopen', () => {
  let display;

  before(async () => {
    display = await startDisplay();
  });

  after(async () => {
    await display?.stop();
  });

  // One probe at a time: each test counts the display's windows.
  async function withProbe(options, run) {
    const proc = await launchProbe(display.display, options);
    try {
      await run(proc);
    } finally {
      await stop(proc);
    }
  }

  const visibleWindows = () => windowIds(display.display, { visibleOnly: true });

  test('Close from the Window menu hides the window and the application goes on', () => withProbe({}, async (proc) => {
    await ask(proc, 'menu Close');
    await waitFor(async () => (await visibleWindows()).length === 0, { what: 'the window to hide' });
    await ask(proc, 'state', 'window: visible=0 minimized=0');
    assert.equal(proc.exitCode, null, 'the close request leaves the application running');
  }));

  const reopens = [
    { name: 'a minimised window counts as out of sight and comes back restored', minimise: true,
      reported: 'reopen: visible=0' },
    { name: 'a window in sight is left as it is', minimise: false, reported: 'reopen: visible=1' },
  ];
  for (const { name, minimise, reported } of reopens) {
    test(`a reopen: ${name}`, () => withProbe({}, async (proc) => {
      if (minimise) await ask(proc, 'menu Minimize');
      await ask(proc, 'state', `window: visible=1 minimized=${minimise ? 1 : 0}`);
      const second = start(PROBE, [], { env: proc.env });
      assert.deepEqual(await second.exited, { code: 0, signal: null }, 'the second launch hands over');
      await waitFor(() => proc.output.includes(reported), { what: reported });
      await ask(proc, 'state', 'window: visible=1 minimized=0');
    }));
  }

  test('Select All, Cut and Paste from the Edit menu act on the page', async () => {
    const devtoolsPort = await freePort();
    await withProbe({ devtoolsPort }, async (proc) => {
      const browserURL = `http://127.0.0.1:${devtoolsPort}`;
      const browser = await waitFor(() => puppeteer.connect({ browserURL }), {
        what: 'the probe\'s DevTools endpoint',
      });
      try {
        const page = await waitFor(async () => (await browser.pages())[0], { what: 'the window\'s page' });
        const field = () => page.evaluate(() => document.getElementById('field').value);
        await waitFor(async () => (await field()) === 'text for the edit menu', { what: 'the page' });
        await page.focus('#field');
        await ask(proc, 'menu Select All');
        await ask(proc, 'menu Cut');
        await waitFor(async () => (await field()) === '', { what: 'Cut to empty the field' });
        await ask(proc, 'menu Paste');
        await waitFor(async () => (await field()) === 'text for the edit menu', {
          what: 'Paste to bring back what Cut took',
        });
      } finally {
        await browser.disconnect().catch(() => {});
      }
    });
  });
});

// A quit from the system (the application menu's Quit, a logout, a restart)
// reaches Qt as an application quit: it ends the application with code 0 at
// the first request, whether the window is shown or hidden, while the
// window's own close request still only hides it. The web engine shuts
// down before the process exits: its browser threads, left running while
// the exit handlers tear the process down, crashed it now and then.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appEnvironment, tempHome } from '../support/app.mjs';
import { startDisplay } from '../support/display.mjs';
import { start, stop, waitFor } from '../support/processes.mjs';
import { requestClose, windowIds } from '../support/x11.mjs';

const PROBE = process.env.WINDOW_PROBE;

async function launchProbe(display) {
  const env = appEnvironment({ home: tempHome(), display });
  const proc = start(PROBE, [], { env, stdio: ['pipe', 'pipe', 'pipe'] });
  await waitFor(() => proc.output.includes('ready'), { what: 'the probe to be ready', timeoutMs: 30000 });
  await waitFor(async () => (await windowIds(display, { visibleOnly: true })).length === 1, {
    what: 'the window to show',
  });
  return proc;
}

// Threads of the engine's browser side (names as the system cuts them, to
// 15 characters): they carry its messages, its GPU and its compositor.
const ENGINE_THREADS = ['Chrome_IOThread', 'Chrome_InProcGp', 'VizCompositorTh'];

function threadsAtExit(output) {
  const line = /^threads at exit: (.*)$/m.exec(output);
  assert.ok(line, `the probe reports its threads at exit:\n${output}`);
  return line[1].split(',');
}

async function exitWithin(proc, ms) {
  const timeout = new Promise((resolve) => setTimeout(() => resolve('still running'), ms));
  return Promise.race([proc.exited, timeout]);
}

describe('a quit from the system', () => {
  let display;
  const probes = [];

  before(async () => {
    display = await startDisplay();
  });

  after(async () => {
    for (const proc of probes) await stop(proc);
    await display?.stop();
  });

  // "quit" goes through QCoreApplication as the application menu's Quit does;
  // "answer-quit" is the system's quit message (a logout), whose sender hears
  // the answer at once.
  const cases = [
    { name: 'ends the application at the first request while the window is shown', hideFirst: false, command: 'quit' },
    { name: 'ends the application at the first request while the window is hidden', hideFirst: true, command: 'quit' },
    { name: 'a quit message is answered as accepted and ends the application', hideFirst: false,
      command: 'answer-quit', answer: 'quit answered: accepted' },
    { name: 'a quit message while the window is hidden is answered as accepted too', hideFirst: true,
      command: 'answer-quit', answer: 'quit answered: accepted' },
  ];
  for (const { name, hideFirst, command, answer } of cases) {
    test(name, async () => {
      const proc = await launchProbe(display.display);
      probes.push(proc);
      if (hideFirst) {
        const [id] = await windowIds(display.display, { visibleOnly: true });
        await requestClose(display.display, id);
        await waitFor(async () => (await windowIds(display.display, { visibleOnly: true })).length === 0, {
          what: 'the close request to hide the window',
        });
        assert.equal(proc.exitCode, null, 'a close request leaves the application running');
      }
      proc.stdin.write(`${command}\n`);
      assert.deepEqual(await exitWithin(proc, 10000), { code: 0, signal: null }, proc.output);
      if (answer) assert.ok(proc.output.includes(answer), proc.output);
      const left = threadsAtExit(proc.output).filter((name) => ENGINE_THREADS.includes(name));
      assert.deepEqual(left, [], 'the engine has stopped its threads before the process exits');
    });
  }
});

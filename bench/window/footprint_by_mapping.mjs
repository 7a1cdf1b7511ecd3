// Where the idle footprint goes: the application and the floor are started one
// after the other, hidden by a close request, and their PSS is summed per
// process kind (browser, zygote, renderer) and per mapping (a library, the
// program, the heap, anonymous memory). Prints the mappings where the two
// differ most. No DevTools endpoint is opened.
//   node bench/window/footprint_by_mapping.mjs [--settle 10] [--top 25]
import { readFileSync } from 'node:fs';
import { sleep } from '../../tests/support/processes.mjs';
import { argument, loadLine, withSession } from './bench_session.mjs';
import { processTree } from './process_tree.mjs';
import { WEBSHELL_PROGRAMS, launchWebshell } from './subjects.mjs';
import { hide, whenShown } from './window_visibility.mjs';

const settleMs = Number(argument('settle', 10)) * 1000;
const top = Number(argument('top', 25));
const MAPPING_HEAD = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/;

function kindOf(pid) {
  const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ');
  return command.match(/--type=(\S+)/)?.[1] ?? 'browser';
}

// Shared-memory segments get a fresh name every run; they count as one.
const mappingName = (name) => (name.startsWith('/dev/shm/') ? '/dev/shm/*' : name || '[anon]');

function addMappings(pid, into) {
  const kind = kindOf(pid);
  let name = '';
  for (const line of readFileSync(`/proc/${pid}/smaps`, 'utf8').split('\n')) {
    const head = line.match(MAPPING_HEAD);
    if (head) {
      name = mappingName(head[1]);
      continue;
    }
    const pss = line.match(/^Pss:\s+(\d+)/);
    if (pss) {
      const key = `${kind}\t${name}`;
      into.set(key, (into.get(key) ?? 0) + Number(pss[1]));
    }
  }
}

async function hiddenMappings(name, session) {
  const launch = launchWebshell(name, session);
  const { title } = WEBSHELL_PROGRAMS[name];
  try {
    await whenShown(session.display, title);
    await sleep(settleMs);
    await hide(session.display, title);
    await sleep(settleMs);
    const mappings = new Map();
    for (const pid of processTree(launch.proc.pid)) addMappings(pid, mappings);
    return mappings;
  } finally {
    await launch.end();
  }
}

const MiB = (kib) => (kib / 1024).toFixed(2).padStart(7);

await withSession(async (session) => {
  console.log(loadLine('before'));
  const app = await hiddenMappings('app', session);
  const floor = await hiddenMappings('floor', session);
  const total = (m) => [...m.values()].reduce((a, b) => a + b, 0);
  console.log(`hidden PSS: application ${MiB(total(app))} MiB, floor ${MiB(total(floor))} MiB`);
  const keys = [...new Set([...app.keys(), ...floor.keys()])];
  const difference = (key) => (app.get(key) ?? 0) - (floor.get(key) ?? 0);
  keys.sort((a, b) => Math.abs(difference(b)) - Math.abs(difference(a)));
  console.log('    app   floor    diff  (MiB)  kind / mapping');
  for (const key of keys.slice(0, top)) {
    console.log(`${MiB(app.get(key) ?? 0)} ${MiB(floor.get(key) ?? 0)} ${MiB(difference(key))}  ${key.replace('\t', ' ')}`);
  }
  console.log(loadLine('after'));
});

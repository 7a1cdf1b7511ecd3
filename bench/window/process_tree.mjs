// A process and all its descendants, found through /proc, and their
// proportional set size (PSS) from smaps_rollup.
import { readFileSync, readdirSync } from 'node:fs';

function parentOf(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  } catch {
    return null;  // ended meanwhile
  }
}

export function processTree(root) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const parent = parentOf(name);
    if (parent === null) continue;
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(name));
  }
  const tree = [];
  const queue = [root];
  while (queue.length) {
    const pid = queue.shift();
    tree.push(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return tree;
}

// PSS, and USS (the private pages alone), which other programs sharing the
// same libraries cannot move.
export function memoryKiB(pid) {
  let rollup = '';
  try {
    rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  } catch {
    // ended meanwhile
  }
  const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(rollup)?.[1] ?? 0);
  return { pss: field('Pss'), uss: field('Private_Clean') + field('Private_Dirty') };
}

export function commandOf(pid) {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').filter(Boolean);
  } catch {
    return [];
  }
}

// Each process of the tree with its memory, and the sums.
export function treeMemory(root) {
  const processes = processTree(root).map((pid) => ({ pid, ...memoryKiB(pid), command: commandOf(pid) }));
  const sum = (key) => processes.reduce((total, p) => total + p[key], 0);
  return { processes, pss: sum('pss'), uss: sum('uss') };
}

export function alive(pid) {
  return parentOf(pid) !== null;
}

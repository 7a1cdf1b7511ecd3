// Resident memory of a process and of its whole tree, sampled while a
// measurement runs; the peaks are what the figures report.
import { readFileSync } from 'node:fs';
import { processTree } from './process_tree.mjs';

const PAGE_KIB = 4;

function residentKiB(pid) {
  try {
    return Number(readFileSync(`/proc/${pid}/statm`, 'utf8').split(' ')[1]) * PAGE_KIB;
  } catch {
    return 0;  // ended meanwhile
  }
}

export const mib = (kib) => kib / 1024;

// Samples every intervalMs until stopped; answers the levels at the start
// and the peaks, in KiB.
// The tree is found once, at the start: walking /proc at every sample would
// hold up the benchmark's own event loop, and with it what it times.
export function sampleResident(pid, intervalMs = 50) {
  const tree = processTree(pid);
  const reading = () => ({ own: residentKiB(pid), tree: tree.reduce((sum, p) => sum + residentKiB(p), 0) });
  const before = reading();
  const peak = { ...before };
  const timer = setInterval(() => {
    const now = reading();
    peak.own = Math.max(peak.own, now.own);
    peak.tree = Math.max(peak.tree, now.tree);
  }, intervalMs);
  return {
    stop() {
      clearInterval(timer);
      return { before, peak };
    },
  };
}

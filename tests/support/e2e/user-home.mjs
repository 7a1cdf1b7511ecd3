// A user's HOME for the flows: a web engine that trusts the test authority,
// and readers for what the stand-ins record there (the install and uninstall
// scripts, the launcher, the daemon, launchctl and osascript).
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { tempHome } from '../app.mjs';
import { waitFor } from '../processes.mjs';
import { trustInWebEngine } from '../tls.mjs';
import { installScript } from './service-content.mjs';

const lines = (file) => (existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter(Boolean) : []);
// KEY=VALUE lines, as the scripts record their environment.
const assignments = (file) => Object.fromEntries(lines(file).map((l) => {
  const at = l.indexOf('=');
  return [l.slice(0, at), l.slice(at + 1)];
}));

function isOurDaemon(pid, script) {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(script);
  } catch {
    return false;
  }
}

export function userHome(tls) {
  const home = tempHome('vantrel-e2e-home-');
  trustInWebEngine(home, tls.ca);
  const at = (...parts) => path.join(home, ...parts);
  const files = {
    home,
    data: at('.vantrel'),
    config: at('.config', 'vantrel'),
    script: at('.vantrel', 'daemon.js'),
    launcher: at('.local', 'bin', 'vantrel'),
    launchAgent: at('Library', 'LaunchAgents', 'com.vantrel.daemon.plist'),
    launchctlLog: at('launchctl.calls'),
    osascriptLog: at('osascript.calls'),
    tmp: at('tmp'),
  };
  const daemonPid = () => {
    const [pid] = lines(at('.vantrel', 'daemon.pid'));
    return pid ? Number(pid) : null;
  };
  // Every daemon the launcher started from this HOME that still runs.
  const runningDaemons = () => lines(at('daemon.pids')).map(Number).filter((pid) => isOurDaemon(pid, files.script));
  return {
    ...files,
    runningDaemons,
    exists: (...parts) => existsSync(at(...parts)),
    installRecord: () => assignments(at('install.record')),
    uninstallRecord: () => assignments(at('uninstall.record')),
    launcherCalls: () => lines(at('launcher.calls')),
    daemonRequests: () => lines(at('daemon.requests')).map((l) => JSON.parse(l)),
    launchctlCalls: () => lines(files.launchctlLog),
    osascriptSources: () => (existsSync(files.osascriptLog)
      ? readFileSync(files.osascriptLog, 'utf8').split('\0').slice(0, -1) : []),
    daemonPid,
    // The state an earlier install left: the service's install script run
    // by the user in a terminal, and its daemon up.
    async installByHand(options) {
      execFileSync('bash', ['-s'], {
        input: installScript(options),
        env: { HOME: home, PATH: process.env.PATH, VANTREL_AGENT_NAME: 'e2e_agent' },
        stdio: ['pipe', 'ignore', 'inherit'],
      });
      await waitFor(daemonPid, { what: 'the daemon installed by hand' });
    },
    remove() {
      for (const pid of runningDaemons()) process.kill(pid, 'SIGKILL');
      rmSync(home, { recursive: true, force: true });
    },
  };
}

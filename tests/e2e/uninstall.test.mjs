// Uninstalling from the local screen, reached through the status-bar menu
// while the window waits for an agent that is not registered yet: with and
// without keeping the data, as the user and, when the machine holds a
// system-wide trace of an install, as administrator. The application ends.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync } from 'node:fs';
import { waitFor } from '../support/processes.mjs';
import { ending } from '../support/e2e/application.mjs';
import { followTexts, waitForText } from '../support/e2e/screen.mjs';
import { closeSession, openSession } from '../support/e2e/session.mjs';
import { startStandInService } from '../support/e2e/stand-in-service.mjs';

// One of the system-wide parts of an install that call for the administrator.
const SYSTEM_TRACE = '/etc/systemd/system/vantrel-daemon.service';
const UNINSTALL_TEXT = 'Uninstall Vantrel. Your wallet (~/.vantrel/wallet.json) and conversation history will be wiped.';

const CASES = [
  { admin: false, keep: false },
  { admin: false, keep: true },
  { admin: true, keep: false },
  { admin: true, keep: true },
];

function isAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

// The session of one uninstall, with an agent installed that is not
// registered yet; ended afterwards whatever happened.
async function inSession(service, { admin }, body) {
  const session = {};
  try {
    await openSession(service, {
      prepare: (home) => home.installByHand({ registered: false }),
      systemTraces: admin ? [SYSTEM_TRACE] : [],
    }, session);
    await body(session.app, session.home);
  } finally {
    await closeSession(session);
  }
}

describe('uninstalling from the local screen', () => {
  let service;

  before(async () => {
    service = await startStandInService({ registered: false });
  });

  after(async () => {
    await service?.stop();
  });

  for (const { admin, keep } of CASES) {
    const how = `${admin ? 'as administrator' : 'as the user'}, ${keep ? 'keeping' : 'wiping'} the data`;
    test(`${how}: the script removes the install, the daemon stops and the application ends`, () =>
      inSession(service, { admin }, async (app, home) => {
        await waitForText(app.page, 'Reconnecting your agent\u2026');
        app.tray.click('Uninstall Vantrel\u2026');
        await waitForText(app.page, UNINSTALL_TEXT);
        if (keep) await app.page.click('#keep-wallet');
        const daemon = home.daemonPid();
        const button = await followTexts(app.page, '#u-submit');
        await app.page.click('#u-submit');

        assert.deepEqual(await ending(app), { code: 0, signal: null });
        assert.deepEqual(button, ['Uninstall Vantrel', ' Uninstalling\u2026']);
        const { script, ...env } = home.uninstallRecord();
        assert.deepEqual(env, {
          VANTREL_BASE_URL: service.nativeBaseUrl,
          ...(keep ? { VANTREL_KEEP_DATA: '1' } : {}),
          VANTREL_NONINTERACTIVE: '1',
        });
        const sources = home.osascriptSources();
        if (admin) {
          assert.match(script, /\/vantrel-install-\d+\.sh$/);
          assert.equal(sources.length, 1);
          assert.ok(sources[0].startsWith('do shell script "PATH='), sources[0]);
          assert.ok(sources[0].includes(`/usr/bin/env bash '${script}'`), sources[0]);
          assert.ok(sources[0].endsWith('" with administrator privileges'), sources[0]);
          assert.deepEqual(readdirSync(home.tmp).filter((f) => f.startsWith('vantrel-install-')), []);
        } else {
          assert.equal(script, 'bash', 'the script came on standard input');
          assert.deepEqual(sources, [], 'no administrator prompt');
        }

        await waitFor(() => !isAlive(daemon), { what: 'the daemon to stop' });
        for (const gone of [home.script, home.launcher, home.launchAgent, home.config]) {
          assert.equal(existsSync(gone), false, `${gone} is removed`);
        }
        assert.equal(home.exists('.vantrel', 'wallet.json'), keep);
      }));
  }
});

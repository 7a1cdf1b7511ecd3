// The uninstall screen: the keep box, the bundle path, the choice of runner,
// the script's outcomes and the repeated quit after success.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages } from '../support/pages/pages.mjs';
import { ok, fail, never } from '../support/pages/bridge.mjs';
import { errorBox, button, lines, waitForText } from '../support/pages/setup-form.mjs';

const pages = usePages();

const SCRIPT_COMMANDS = ['run_remote_script', 'run_remote_script_admin'];
const SUCCESS = ok({ exit_code: 0, stdout: 'removed\n', stderr: '' });

async function openUninstall(answers = {}, options = {}) {
  const p = await pages.open({ answers, ...options });
  await p.waitForScreen('landing');
  await p.fireNav('uninstall');
  await p.waitForScreen('uninstall');
  return p;
}

async function scriptCalls(p) {
  return (await p.calls()).filter((c) => SCRIPT_COMMANDS.includes(c.cmd));
}

describe('uninstall screen', () => {
  test('shows its texts, an unticked keep box and no footer', async () => {
    const p = await openUninstall();
    const view = await p.page.evaluate(() => ({
      desc: document.querySelector('.onboard-desc').textContent,
      keep: document.querySelector('label.setup-field').textContent,
      ticked: document.getElementById('keep-wallet').checked,
      submit: document.getElementById('u-submit').textContent,
      cancel: document.getElementById('u-cancel').textContent,
      footer: document.querySelector('.onboard-legal'),
      error: document.getElementById('setup-error').hidden,
    }));
    assert.deepEqual(view, {
      desc: 'Uninstall Vantrel. Your wallet (~/.vantrel/wallet.json) and conversation history will be wiped.',
      keep: 'Keep wallet + chats (~/.vantrel) for future reinstall',
      ticked: false,
      submit: 'Uninstall Vantrel',
      cancel: 'Cancel',
      footer: null,
      error: true,
    });
    await p.snap('uninstall');
  });

  test('"Cancel" runs boot again', async () => {
    const p = await openUninstall();
    await p.page.click('#u-cancel');
    await p.waitForScreen('landing');
    assert.equal((await p.calls('is_installed_check')).length, 2);
  });
});

describe('uninstall run', () => {
  const runs = [
    { name: 'admin needed, keep ticked, bundle known', keep: true,
      answers: { uninstall_needs_admin: ok(true), app_bundle_path: ok('/Users/me/Apps/Vantrel.app') },
      command: 'run_remote_script_admin',
      env: { VANTREL_NONINTERACTIVE: '1', VANTREL_KEEP_DATA: '1', VANTREL_APP_BUNDLE: '/Users/me/Apps/Vantrel.app' } },
    { name: 'no admin needed, keep not ticked, no bundle', keep: false,
      answers: { uninstall_needs_admin: ok(false), app_bundle_path: ok(null) },
      command: 'run_remote_script', env: { VANTREL_NONINTERACTIVE: '1' } },
    { name: 'the admin question and the bundle path rejected', keep: false,
      answers: { uninstall_needs_admin: fail('x'), app_bundle_path: fail('y') },
      command: 'run_remote_script_admin', env: { VANTREL_NONINTERACTIVE: '1' } },
    { name: 'no admin needed, keep ticked, empty bundle path', keep: true,
      answers: { uninstall_needs_admin: ok(false), app_bundle_path: ok('') },
      command: 'run_remote_script', env: { VANTREL_NONINTERACTIVE: '1', VANTREL_KEEP_DATA: '1' } },
  ];
  for (const { name, keep, answers, command, env } of runs) {
    test(`${name}: ${command}`, async () => {
      const p = await openUninstall({ ...answers, run_remote_script: never(), run_remote_script_admin: never() });
      if (keep) await p.page.check('#keep-wallet');
      await p.page.click('#u-submit');
      await waitForText(p.page, '#u-submit', ' Uninstalling…');
      await p.page.waitForFunction(() => window.__standIn.calls.some((c) => c.cmd.startsWith('run_remote_script')));
      const calls = await scriptCalls(p);
      assert.deepEqual(calls.map((c) => [c.cmd, c.args]), [[command, { args: { url: '/uninstall.sh', env } }]]);
      assert.deepEqual(await button(p.page, 'u-submit'), { text: ' Uninstalling…', disabled: true, spinner: true });
    });
  }

  const failures = [
    { name: 'ten lines of error output show the last six',
      run: ok({ exit_code: 2, stdout: 'ignored', stderr: lines('err', 10).join('\n') + '\n' }),
      box: lines('err', 10).slice(-6).join('\n') },
    { name: 'an empty error output shows the output',
      run: ok({ exit_code: 1, stdout: '  only output\n', stderr: '' }), box: 'only output' },
    { name: 'both outputs empty show "Uninstall failed."',
      run: ok({ exit_code: 1, stdout: '', stderr: '' }), box: 'Uninstall failed.' },
    { name: 'a rejected command shows its text',
      run: fail('osascript: User canceled. (-128)'), box: 'osascript: User canceled. (-128)' },
    { name: 'a rejected command shows its error message',
      run: fail({ message: 'fetch script: timed out' }), box: 'fetch script: timed out' },
    { name: 'an empty rejection shows "Uninstall failed."', run: fail(''), box: 'Uninstall failed.' },
  ];
  for (const { name, run, box } of failures) {
    test(`${name}, then "Try again"`, async () => {
      const p = await openUninstall({ uninstall_needs_admin: ok(false), app_bundle_path: ok(null), run_remote_script: run });
      await p.page.click('#u-submit');
      await waitForText(p.page, '#u-submit', 'Try again');
      assert.equal(await errorBox(p.page), box);
      assert.equal(await p.page.isEnabled('#u-submit'), true);
      assert.equal(await p.page.evaluate(() => window.__vantrel_uninstalled ?? null), null);
    });
  }

  test('"Try again" reads the keep box anew', async () => {
    const p = await openUninstall({
      uninstall_needs_admin: ok(false), app_bundle_path: ok(null), run_remote_script: [fail('first'), never()],
    });
    await p.page.click('#u-submit');
    await waitForText(p.page, '#u-submit', 'Try again');
    await p.page.check('#keep-wallet');
    await p.page.click('#u-submit');
    await p.page.waitForFunction(() => window.__standIn.calls.filter((c) => c.cmd === 'run_remote_script').length === 2);
    const envs = (await p.calls('run_remote_script')).map((c) => c.args.args.env);
    assert.deepEqual(envs, [{ VANTREL_NONINTERACTIVE: '1' }, { VANTREL_NONINTERACTIVE: '1', VANTREL_KEEP_DATA: '1' }]);
  });
});

describe('after a successful uninstall', () => {
  for (const [name, quit] of [['never answers', never()], ['is rejected', fail('window gone')]]) {
    test(`quit_app goes out at once, then every 200 ms for 5 s, when it ${name}`, async () => {
      const p = await openUninstall({
        uninstall_needs_admin: ok(false), app_bundle_path: ok(null), run_remote_script: SUCCESS, quit_app: quit,
      }, { clock: true });
      await p.page.click('#u-submit');
      await p.waitForScreen('empty');
      const [first] = await p.calls('quit_app');
      assert.equal(first.bodyHadContent, true, 'the first quit_app goes out before the page is emptied');
      assert.equal(await p.page.evaluate(() => window.__vantrel_uninstalled), true);
      await p.runFor(10000);
      const offsets = (await p.calls('quit_app')).map((c) => c.at - first.at);
      assert.deepEqual(offsets, Array.from({ length: 25 }, (_, i) => i * 200));
      assert.deepEqual(p.errors, []);
    });
  }

  test('a later "dashboard" event leaves the page empty', async () => {
    const p = await openUninstall({ uninstall_needs_admin: ok(false), app_bundle_path: ok(null), run_remote_script: SUCCESS });
    await p.page.click('#u-submit');
    await p.waitForScreen('empty');
    const checks = (await p.calls('is_installed_check')).length;
    await p.fireNav('dashboard');
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await p.screen(), 'empty');
    assert.equal((await p.calls('is_installed_check')).length, checks);
  });
});

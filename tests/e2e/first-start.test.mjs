// A first start with nothing installed: the landing screen, the picker with
// the service's catalogue, the install and the wait for the daemon, the
// dashboard; then the dashboard's notification, which reaches dunst, and
// the same call from a page of another host, which is refused.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { waitFor } from '../support/processes.mjs';
import { followTexts, screenText, waitForAddress, waitForText } from '../support/e2e/screen.mjs';
import { CATALOGUE, CODES, LOCAL_ORIGIN, WEB_ORIGIN } from '../support/e2e/service-content.mjs';
import { useSession } from '../support/e2e/session.mjs';

const DASHBOARD = `${WEB_ORIGIN}/dashboard`;
// The picker waits up to 60 seconds for the daemon, then opens the dashboard.
const INSTALL = { timeoutMs: 90000 };

describe('a first start with nothing installed', () => {
  const session = useSession();

  test('shows the landing screen', async () => {
    const { home, app } = session;
    await waitForText(app.page, 'Install on this computer');
    const text = await screenText(app.page);
    assert.ok(text.includes('Sets up a local agent daemon'), text);
    assert.ok(text.includes('Already have an agent? Give it this URL'), text);
    assert.equal(await app.page.$eval('#connect-code', (e) => e.placeholder), 'VTL-XXXX');
    assert.equal(home.exists('.vantrel'), false, 'nothing installed');
  });

  test('"Install on this computer" opens the picker with the service\'s catalogue', async () => {
    const { service, app } = session;
    await app.page.click('#install-cta');
    await waitForText(app.page, 'Set up your agent');
    const providers = await app.page.$$eval('#f-provider option',
      (options) => options.map((o) => [o.value, o.textContent]));
    assert.deepEqual(providers, CATALOGUE.providers_order.map((id) => [id, CATALOGUE.providers[id].label]));
    const asked = service.requests().find((r) => r.url === '/popularity-snapshot.json');
    assert.equal(asked?.headers.origin, LOCAL_ORIGIN);
  });

  test('the install runs the service\'s script with the choices, waits for the daemon and lands on the dashboard', async () => {
    const { service, home, app } = session;
    await app.page.select('#f-provider', 'standin-cloud');
    await app.page.type('#f-name', '  e2e_agent ');
    await app.page.type('#f-key', 'sk-standin-123');
    await app.page.select('#f-model', 'cloud-small');
    const button = await followTexts(app.page, '#f-submit');
    await app.page.click('#f-submit');

    await waitForAddress(app.page, DASHBOARD, INSTALL);
    assert.deepEqual(button, [
      'Install Vantrel', ' Installing\u2026', ' Waiting for daemon\u2026', 'Ready \u2014 opening dashboard',
    ]);
    assert.deepEqual(home.installRecord(), {
      VANTREL_AGENT_NAME: 'e2e_agent',
      VANTREL_API_KEY: 'sk-standin-123',
      VANTREL_BASE_URL: service.nativeBaseUrl,
      VANTREL_MODEL: 'cloud-small',
      VANTREL_NONINTERACTIVE: '1',
      VANTREL_PROVIDER: 'standin-cloud',
    });
    const paths = service.paths();
    const from = paths.indexOf('/install.sh');
    assert.ok(from >= 0, paths.join(' '));
    assert.deepEqual(paths.slice(from).filter((p) => p !== '/favicon.ico'),
      ['/install.sh', `/api/connect/${CODES.disk}`, '/dashboard']);
  });

  test('the dashboard reaches the daemon the install started', async () => {
    const { home, app } = session;
    await waitForText(app.page, 'read_connect_info answered');
    const pid = home.daemonPid();
    assert.ok(pid, 'the daemon wrote its pid file');
    assert.deepEqual(home.runningDaemons(), [pid]);
    const connect = `${WEB_ORIGIN}/api/connect/${CODES.disk}`;
    const lines = (await screenText(app.page)).split('\n');
    const status = `{"alive":true,"pid":${pid},"connect_url":"${connect}","version_hash":null}`;
    assert.ok(lines.includes(`daemon_status answered ${status}`), lines.join('\n'));
    assert.ok(lines.includes(`read_connect_info answered {"agent":"e2e_agent","url":"${connect}"}`), lines.join('\n'));
  });

  test('a notification from the dashboard reaches the notification daemon', async () => {
    const { desktop, app } = session;
    const note = { title: 'Agent finished', body: 'Your report is ready' };
    assert.deepEqual(await app.page.evaluate((n) => window.dashboard.call('show_notification', n), note), { ok: null });
    await waitForText(app.page, 'show_notification answered null');
    const [shown] = await waitFor(async () => {
      const all = await desktop.notifications.received();
      return all.length && all;
    }, { what: 'the notification in dunst' });
    assert.deepEqual(shown, { appname: 'Vantrel', summary: note.title, body: note.body });
  });

  test('the same call from a page of another host is refused and shows nothing', async () => {
    const { desktop, app } = session;
    await app.page.goto('https://other.example/dashboard');
    const refusal = 'Command show_notification not allowed by ACL';
    const outcome = await app.page.evaluate(() =>
      window.dashboard.call('show_notification', { title: 'Foreign', body: 'from another host' }));
    assert.deepEqual(outcome, { error: refusal });
    await waitForText(app.page, `show_notification refused: ${refusal}`);

    // A later call from the service's own page shows, so anything sent
    // before it would have arrived by then.
    await app.page.goto(DASHBOARD);
    await app.page.evaluate(() => window.dashboard.call('show_notification', { title: 'Later', body: 'from the service' }));
    const titles = await waitFor(async () => {
      const all = (await desktop.notifications.received()).map((n) => n.summary);
      return all.includes('Later') && all;
    }, { what: 'the later notification in dunst' });
    assert.deepEqual(titles, ['Agent finished', 'Later']);
  });
});

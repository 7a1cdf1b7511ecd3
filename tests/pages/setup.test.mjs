// The setup picker: the catalogue and its fallbacks, the provider list, the
// install environment, the script's outcomes and the wait for the daemon.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages, STOPPED } from '../support/pages/pages.mjs';
import { ok, fail, never } from '../support/pages/bridge.mjs';
import { BASE_URL, NOT_SERVICE_URLS } from '../support/pages/service.mjs';
import { formState, errorBox, button, choose, lines, waitForText } from '../support/pages/setup-form.mjs';

const pages = usePages();

const FALLBACK_PROVIDERS = [
  ['claude-code', 'Claude Code (subprocess)'],
  ['anthropic', 'Anthropic (direct API)'],
  ['openai', 'OpenAI'],
  ['openrouter', 'OpenRouter (any model)'],
  ['google', 'Google Gemini'],
  ['xai', 'xAI (Grok)'],
  ['deepseek', 'DeepSeek'],
  ['groq', 'Groq (fast inference)'],
  ['ollama', 'Ollama (local, free)'],
  ['custom', 'Custom HTTP endpoint'],
];

const CATALOGUE = {
  providers_order: ['alpha', 'ghost', 'nolabel', 'beta', '', 'gamma'],
  providers: {
    alpha: { label: 'Alpha', requires_key: true, key_env: 'ALPHA_KEY', hint: 'Alpha hint' },
    nolabel: { label: '', requires_key: false, hint: 'never listed' },
    beta: { label: 'Beta', requires_key: false, hint: 'Beta hint' },
    '': { id: 'delta', label: 'Delta (own id)', requires_key: false },
    gamma: { label: 'Gamma', requires_key: true, key_env: '' },
  },
  models_by_provider: { alpha: ['a-1', 'a-2'], beta: [], gamma: ['g-1'] },
};

const SUCCESS = ok({ exit_code: 0, stdout: 'installed\n', stderr: '' });
const CONNECT_URL = `${BASE_URL}/api/connect/NEW-03`;
const NO_URL_ERROR = 'Daemon installed but no connect URL was produced. Run `vantrel` from a terminal to diagnose.';

async function openSetup({ catalogue = CATALOGUE, answers = {}, clock = false } = {}) {
  const p = await pages.open({ catalogue, answers, clock });
  await p.waitForScreen('landing');
  await p.fireNav('setup');
  await p.waitForScreen('setup');
  return p;
}

async function installEnvOf(p) {
  const runs = await p.calls('run_remote_script');
  assert.equal(runs.length, 1);
  assert.equal(runs[0].args.args.url, '/install.sh');
  return runs[0].args.args.env;
}

describe('catalogue', () => {
  test('shows the loading spinner while the catalogue is on its way', async () => {
    const p = await pages.open({ catalogue: { hold: true } });
    await p.waitForScreen('landing');
    await p.page.click('#install-cta');
    await p.waitForScreen('loading');
    assert.equal(await p.text('.onboard .msg'), 'Loading providers…');
    assert.equal(await p.page.locator('.onboard .spinner').count(), 1);
    await p.snap('setup-loading');
  });

  test('the built-in catalogue: hints, key rows and models per provider', async () => {
    const p = await openSetup({ catalogue: { abort: true } });
    const first = await formState(p.page);
    assert.deepEqual(first.providers, FALLBACK_PROVIDERS);
    assert.equal(first.selected, 'claude-code');
    assert.equal(first.hint, 'Spawns `claude -p`. Requires Claude Code installed and authenticated locally.');
    assert.equal(first.keyShown, false);
    assert.deepEqual(first.models, [['', 'Default for this provider'], ['opus', 'opus'], ['sonnet', 'sonnet'], ['haiku', 'haiku']]);
    await choose(p.page, { provider: 'anthropic' });
    const anthropic = await formState(p.page);
    assert.equal(anthropic.hint, 'Pay-as-you-go. Get a key at console.anthropic.com.');
    assert.equal(anthropic.keyShown, true);
    assert.equal(anthropic.keyPlaceholder, 'ANTHROPIC_API_KEY');
    await p.snap('setup');
    await choose(p.page, { provider: 'custom' });
    const custom = await formState(p.page);
    assert.equal(custom.hint, 'Any OpenAI-compatible endpoint.');
    assert.equal(custom.modelShown, false);
    assert.deepEqual(custom.models, []);
  });

  const fallbacks = [
    { name: 'a failed fetch', catalogue: { abort: true } },
    { name: 'a status other than OK', catalogue: { status: 500, raw: JSON.stringify(CATALOGUE) } },
    { name: 'a body that is not JSON', catalogue: { raw: '<html>oops' } },
    { name: 'a body of null', catalogue: { raw: 'null' } },
    { name: 'a body of false', catalogue: { raw: 'false' } },
    { name: 'a body of 0', catalogue: { raw: '0' } },
    { name: 'a body of an empty text', catalogue: { raw: '""' } },
    { name: 'a catalogue without providers_order', catalogue: { providers: CATALOGUE.providers } },
    { name: 'a catalogue without providers', catalogue: { providers_order: ['alpha'] } },
    { name: 'a providers_order that is not a list', catalogue: { ...CATALOGUE, providers_order: 7 } },
  ];
  for (const { name, catalogue } of fallbacks) {
    test(`${name} gives the built-in catalogue without a message`, async () => {
      const p = await openSetup({ catalogue });
      assert.deepEqual((await formState(p.page)).providers, FALLBACK_PROVIDERS);
      assert.equal(await errorBox(p.page), null);
      assert.deepEqual(p.errors, []);
    });
  }

  for (const [name, catalogue] of [['a served', CATALOGUE], ['a failed', { abort: true }]]) {
    test(`${name} catalogue is fetched once per page life`, async () => {
      const p = await openSetup({ catalogue });
      await p.fireNav('uninstall');
      await p.waitForScreen('uninstall');
      await p.fireNav('setup');
      await p.waitForScreen('setup');
      assert.equal(p.service.catalogueFetches(), 1);
    });
  }
});

describe('provider list', () => {
  test('lists usable entries in order; each item shows its own hint, key row and models', async () => {
    const p = await openSetup();
    const alpha = await formState(p.page);
    assert.deepEqual(alpha.providers, [['alpha', 'Alpha'], ['beta', 'Beta'], ['delta', 'Delta (own id)'], ['gamma', 'Gamma']]);
    assert.deepEqual(
      { hint: alpha.hint, keyShown: alpha.keyShown, placeholder: alpha.keyPlaceholder, models: alpha.models },
      { hint: 'Alpha hint', keyShown: true, placeholder: 'ALPHA_KEY', models: [['', 'Default for this provider'], ['a-1', 'a-1'], ['a-2', 'a-2']] });
    await choose(p.page, { provider: 'beta' });
    const beta = await formState(p.page);
    assert.deepEqual([beta.hint, beta.keyShown, beta.modelShown, beta.models], ['Beta hint', false, false, []]);
    await choose(p.page, { provider: 'gamma' });
    const gamma = await formState(p.page);
    assert.deepEqual([gamma.hint, gamma.keyShown, gamma.keyPlaceholder, gamma.modelShown],
      ['', true, 'API key', true]);
  });

  test('without models_by_provider the model row never shows and no model is sent', async () => {
    const { models_by_provider: _, ...catalogue } = CATALOGUE;
    const p = await openSetup({ catalogue, answers: { run_remote_script: never() } });
    for (const provider of ['alpha', 'beta', 'gamma']) {
      await choose(p.page, { provider });
      assert.equal((await formState(p.page)).modelShown, false);
    }
    await choose(p.page, { provider: 'beta' });
    await p.page.click('#f-submit');
    assert.deepEqual(await installEnvOf(p), { VANTREL_NONINTERACTIVE: '1', VANTREL_PROVIDER: 'beta' });
  });

  test('a provider without a key hides the key row, clears a typed key and sends none', async () => {
    const p = await openSetup({ answers: { run_remote_script: never() } });
    await choose(p.page, { provider: 'alpha', key: 'sk-typed' });
    await choose(p.page, { provider: 'beta' });
    const state = await formState(p.page);
    assert.deepEqual([state.keyShown, state.key], [false, '']);
    await p.page.click('#f-submit');
    assert.deepEqual(await installEnvOf(p), { VANTREL_NONINTERACTIVE: '1', VANTREL_PROVIDER: 'beta' });
  });
});

describe('install environment', () => {
  const forms = [
    { name: 'every choice made, trimmed', form: { provider: 'alpha', name: '  bob  ', key: ' sk-9 ', model: 'a-2' },
      env: { VANTREL_PROVIDER: 'alpha', VANTREL_AGENT_NAME: 'bob', VANTREL_API_KEY: 'sk-9', VANTREL_MODEL: 'a-2' } },
    { name: 'the default model sends no model', form: { provider: 'alpha', key: 'k', model: '' },
      env: { VANTREL_PROVIDER: 'alpha', VANTREL_API_KEY: 'k' } },
    { name: 'a blank agent name sends no name', form: { provider: 'gamma', name: '   ', key: 'k2', model: 'g-1' },
      env: { VANTREL_PROVIDER: 'gamma', VANTREL_API_KEY: 'k2', VANTREL_MODEL: 'g-1' } },
  ];
  for (const { name, form, env } of forms) {
    test(name, async () => {
      const p = await openSetup({ answers: { run_remote_script: never() } });
      await choose(p.page, form);
      await p.page.click('#f-submit');
      assert.deepEqual(await installEnvOf(p), { VANTREL_NONINTERACTIVE: '1', ...env });
      assert.deepEqual(await button(p.page, 'f-submit'), { text: ' Installing…', disabled: true, spinner: true });
      assert.equal(await p.page.isEnabled('#f-name'), true);
    });
  }

  for (const key of ['', '   ']) {
    test(`a required key left ${key ? 'blank' : 'empty'} stops before installing`, async () => {
      const p = await openSetup();
      await choose(p.page, { provider: 'alpha', key });
      await p.page.click('#f-submit');
      assert.equal(await errorBox(p.page), 'API key required for Alpha.');
      assert.deepEqual(await button(p.page, 'f-submit'), { text: 'Install Vantrel', disabled: false, spinner: false });
      assert.deepEqual(await p.calls('run_remote_script'), []);
    });
  }
});

describe('install outcome', () => {
  const failures = [
    { name: 'a rejected command shows its text', run: fail('spawn bash: No such file'), box: 'spawn bash: No such file' },
    { name: 'a rejected command shows its error message', run: fail({ message: 'fetch script status: 404' }),
      box: 'fetch script status: 404' },
    { name: 'an empty rejection shows "Install failed."', run: fail(''), box: 'Install failed.' },
    { name: 'a failed script shows the last 8 lines of its error output',
      run: ok({ exit_code: 3, stdout: 'out', stderr: lines('err', 10).join('\n') + '\n' }),
      box: 'Install exited 3:\n' + lines('err', 10).slice(-8).join('\n') },
    { name: 'with an empty error output, the last 8 lines of its output',
      run: ok({ exit_code: 1, stdout: '\n' + lines('out', 20).join('\n') + '\n\n', stderr: '' }),
      box: 'Install exited 1:\n' + lines('out', 20).slice(-8).join('\n') },
    { name: 'a script ended by a signal shows -1', run: ok({ exit_code: -1, stdout: '', stderr: 'killed\n' }),
      box: 'Install exited -1:\nkilled' },
  ];
  for (const { name, run, box } of failures) {
    test(`${name}, then "Try again"`, async () => {
      const p = await openSetup({ answers: { run_remote_script: run } });
      await choose(p.page, { provider: 'beta' });
      await p.page.click('#f-submit');
      await waitForText(p.page, '#f-submit', 'Try again');
      assert.equal(await errorBox(p.page), box);
      assert.equal(await p.page.isEnabled('#f-submit'), true);
      if (name.includes('last 8')) await p.snap('setup-error');
    });
  }

  test('"Try again" hides the error and runs the whole install again', async () => {
    const p = await openSetup({ answers: { run_remote_script: [fail('first'), never()] } });
    await choose(p.page, { provider: 'beta', name: 'n1' });
    await p.page.click('#f-submit');
    await waitForText(p.page, '#f-submit', 'Try again');
    await p.page.click('#f-submit');
    await waitForText(p.page, '#f-submit', ' Installing…');
    assert.equal(await errorBox(p.page), null);
    const runs = await p.calls('run_remote_script');
    assert.equal(runs.length, 2);
    assert.deepEqual(runs[1].args, runs[0].args);
  });

  test('waits for the daemon, reads the connect URL and opens it 500 ms later', async () => {
    const p = await openSetup({
      clock: true,
      answers: {
        run_remote_script: SUCCESS,
        daemon_status: [ok(STOPPED), ok(STOPPED), fail('probe broke'), ok({ ...STOPPED, alive: true, pid: 9 })],
        read_connect_info: ok({ url: CONNECT_URL, code: 'NEW-03' }),
      },
    });
    await choose(p.page, { provider: 'beta' });
    await p.page.click('#f-submit');
    await waitForText(p.page, '#f-submit', ' Waiting for daemon…');
    assert.equal((await button(p.page, 'f-submit')).spinner, true);
    await p.runFor(3000);
    assert.deepEqual(await button(p.page, 'f-submit'), { text: 'Ready — opening dashboard', disabled: true, spinner: false });
    await p.runFor(490);
    assert.equal(p.service.seen.includes(CONNECT_URL), false);
    await p.runFor(20);
    await p.waitForService('/api/connect/NEW-03');
  });

  test('a daemon that never comes up gives the no-connect-URL error after 60 seconds', async () => {
    const p = await openSetup({ clock: true, answers: { run_remote_script: SUCCESS } });
    await choose(p.page, { provider: 'beta' });
    const before = (await p.calls('daemon_status')).length;
    await p.page.click('#f-submit');
    await waitForText(p.page, '#f-submit', ' Waiting for daemon…');
    await p.runFor(58000);
    assert.equal(await errorBox(p.page), null);
    await p.runFor(3000);
    await waitForText(p.page, '#f-submit', 'Try again');
    assert.equal(await errorBox(p.page), NO_URL_ERROR);
    // One question every 1.5 s within the minute.
    assert.equal((await p.calls('daemon_status')).length - before, 40);
  });

  const noUrl = [
    { name: 'a failed read of the connect information', info: fail('read connect_info: No such file') },
    { name: 'connect information without a url', info: ok({ code: 'X' }) },
    { name: 'connect information with an empty url', info: ok({ url: '' }) },
    ...NOT_SERVICE_URLS.slice(0, 5).map((url) => ({
      name: `connect information whose url ${JSON.stringify(url)} is not the service's`, info: ok({ url }),
    })),
  ];
  for (const { name, info } of noUrl) {
    test(`a running daemon with ${name} gives the no-connect-URL error`, async () => {
      const p = await openSetup({ answers: { run_remote_script: SUCCESS, read_connect_info: info } });
      await p.program({ daemon_status: ok({ ...STOPPED, alive: true }) });
      await choose(p.page, { provider: 'beta' });
      await p.page.click('#f-submit');
      await waitForText(p.page, '#f-submit', 'Try again');
      assert.equal(await errorBox(p.page), NO_URL_ERROR);
      assert.equal(await p.page.evaluate(() => window.__ran), undefined);
      assert.deepEqual(p.service.seen.filter((u) => !u.endsWith('/popularity-snapshot.json')), []);
    });
  }
});

describe('markup characters in catalogue values', () => {
  const ID = `x"><img src=x onerror="window.__pwned=1">`;
  const LABEL = `<b>Bold & "quoted" 'single'</b>`;
  const MODEL = `<script>window.__pwned=2</script>`;
  const MARKUP = {
    providers_order: [ID, 'k<ey>'],
    providers: {
      [ID]: { label: LABEL, requires_key: false, hint: '<i>hint</i> & more' },
      'k<ey>': { label: '<u>Keyed</u>', requires_key: true, key_env: '<KEY & "ENV">' },
    },
    models_by_provider: { [ID]: [MODEL, `a&b "c" 'd' <e>`] },
  };

  test('show as text and are sent unchanged', async () => {
    const p = await openSetup({ catalogue: MARKUP, answers: { run_remote_script: never() } });
    const state = await formState(p.page);
    assert.deepEqual(state.providers, [[ID, LABEL], ['k<ey>', '<u>Keyed</u>']]);
    assert.equal(state.hint, '<i>hint</i> & more');
    assert.deepEqual(state.models.slice(1), [[MODEL, MODEL], [`a&b "c" 'd' <e>`, `a&b "c" 'd' <e>`]]);
    await choose(p.page, { provider: 'k<ey>' });
    assert.equal((await formState(p.page)).keyPlaceholder, '<KEY & "ENV">');
    await p.page.click('#f-submit');
    assert.equal(await errorBox(p.page), 'API key required for <u>Keyed</u>.');
    await choose(p.page, { provider: ID, model: MODEL });
    await p.page.click('#f-submit');
    assert.deepEqual(await installEnvOf(p),
      { VANTREL_NONINTERACTIVE: '1', VANTREL_PROVIDER: ID, VANTREL_MODEL: MODEL });
    const injected = await p.page.evaluate(() => ({
      elements: document.querySelectorAll('body img, body b, body i, body u, body script').length,
      pwned: window.__pwned ?? null,
    }));
    assert.deepEqual(injected, { elements: 0, pwned: null });
  });
});

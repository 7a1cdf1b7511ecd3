'use strict';

// Without the shell's bridge nothing on this page can work, so say so and stop.
if (!window.__WEBSHELL__) {
  const err = document.createElement('div');
  err.className = 'err';
  err.textContent = "Webshell runtime didn't load. Reinstall Vantrel — this build is broken.";
  document.getElementById('boot').replaceChildren(err);
  throw new Error('window.__WEBSHELL__ is missing');
}

const { core, event: shellEvents } = window.__WEBSHELL__;
const invoke = core.invoke.bind(core);
const listen = shellEvents.listen.bind(shellEvents);

const BASE_URL = 'https://app.vantrel.ai';
const SERVICE_DOMAIN = 'vantrel.ai';
const MAIN_HOST = new URL(BASE_URL).hostname;
const SUPPORT_EMAIL = 'support@vantrel.ai';

const FALLBACK = {
  providers_order: [
    'claude-code', 'anthropic', 'openai', 'openrouter', 'google',
    'xai', 'deepseek', 'groq', 'ollama', 'custom',
  ],
  providers: {
    'claude-code': {
      label: 'Claude Code (subprocess)', requires_key: false,
      hint: 'Spawns `claude -p`. Requires Claude Code installed and authenticated locally.',
    },
    anthropic: {
      label: 'Anthropic (direct API)', requires_key: true, key_env: 'ANTHROPIC_API_KEY',
      hint: 'Pay-as-you-go. Get a key at console.anthropic.com.',
    },
    openai: {
      label: 'OpenAI', requires_key: true, key_env: 'OPENAI_API_KEY',
      hint: 'platform.openai.com keys.',
    },
    openrouter: {
      label: 'OpenRouter (any model)', requires_key: true, key_env: 'OPENROUTER_API_KEY',
      hint: 'One key, every model. openrouter.ai.',
    },
    google: {
      label: 'Google Gemini', requires_key: true, key_env: 'GEMINI_API_KEY',
      hint: 'aistudio.google.com keys.',
    },
    xai: {
      label: 'xAI (Grok)', requires_key: true, key_env: 'XAI_API_KEY',
      hint: 'console.x.ai.',
    },
    deepseek: {
      label: 'DeepSeek', requires_key: true, key_env: 'DEEPSEEK_API_KEY',
      hint: 'platform.deepseek.com.',
    },
    groq: {
      label: 'Groq (fast inference)', requires_key: true, key_env: 'GROQ_API_KEY',
      hint: 'console.groq.com.',
    },
    ollama: {
      label: 'Ollama (local, free)', requires_key: false,
      hint: 'Runs entirely on your machine. Install ollama.com first.',
    },
    custom: {
      label: 'Custom HTTP endpoint', requires_key: false,
      hint: 'Any OpenAI-compatible endpoint.',
    },
  },
  models_by_provider: {
    'claude-code': ['opus', 'sonnet', 'haiku'],
    anthropic: ['claude-opus-4-7', 'claude-sonnet-4-6', 'claude-haiku-4-5'],
    openai: ['gpt-5', 'gpt-5-mini', 'gpt-4.1', 'gpt-4o', 'gpt-4o-mini', 'o1', 'o1-mini'],
    openrouter: [
      'anthropic/claude-opus-4-7', 'anthropic/claude-sonnet-4-6', 'openai/gpt-5',
      'google/gemini-2.5-pro', 'meta-llama/llama-3.1-405b',
    ],
    google: ['gemini-2.5-pro', 'gemini-2.5-flash', 'gemini-1.5-pro'],
    xai: ['grok-4', 'grok-3'],
    deepseek: ['deepseek-chat', 'deepseek-coder'],
    groq: ['llama-3.3-70b-versatile', 'llama-3.1-70b-versatile', 'mixtral-8x7b-32768'],
    ollama: ['llama3.1', 'qwen2.5-coder', 'mistral'],
  },
};

// The provider catalogue, fetched at most once per page life.
let snapshot = null;

const CHEVRON = "url(\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='12' height='12' viewBox='0 0 12 12' fill='none'%3E%3Cpath d='M3 4.5l3 3 3-3' stroke='%23888' stroke-width='2' stroke-linecap='round' stroke-linejoin='round'/%3E%3C/svg%3E\")";

const setupCss = `
:root {
  color-scheme: dark;
  --bg: #0d0d0e; --bg-surface: #18181b; --bg-hover: #232327;
  --text: #f3f3f5; --text-muted: #888; --border: #2a2a2f;
  --accent: #7c3aed; --accent-bright: #a78bfa; --green: #4ade80; --red: #fca5a5;
}
html, body { margin: 0; padding: 0; background: var(--bg); color: var(--text); font: 14px -apple-system, system-ui, sans-serif; min-height: 100vh; }
.onboard { display: flex; flex-direction: column; align-items: center; justify-content: center; min-height: 100vh; padding: 40px 24px; box-sizing: border-box; text-align: center; }
h1 { font-size: 28px; font-weight: 700; letter-spacing: -0.5px; margin: 0 0 10px; }
h1 span { color: var(--accent-bright); }
.onboard-desc { font-size: 14px; color: var(--text-muted); line-height: 1.5; max-width: 380px; margin: 0 0 28px; }
.connect-error { background: rgba(252,165,165,0.08); border: 1px solid rgba(252,165,165,0.3); color: var(--red); padding: 10px 14px; border-radius: 10px; font-size: 12px; max-width: 380px; margin-bottom: 18px; text-align: left; white-space: pre-wrap; }
.setup-form { width: 100%; max-width: 380px; display: flex; flex-direction: column; gap: 18px; margin-bottom: 24px; }
.setup-field { display: flex; flex-direction: column; gap: 6px; text-align: left; }
[hidden], .setup-field[hidden] { display: none !important; }
.setup-label { font-size: 12px; font-weight: 600; color: var(--text); }
.setup-optional { color: var(--text-muted); font-weight: 400; }
.setup-input { background: var(--bg-surface); border: 1px solid var(--border); border-radius: 10px; padding: 12px 14px; font-size: 14px; color: var(--text); font-family: inherit; transition: border-color 0.12s, background 0.12s; }
.setup-input:focus { outline: none; border-color: var(--accent); background: var(--bg-hover); }
.setup-input:disabled { opacity: 0.6; cursor: not-allowed; }
select.setup-input { -webkit-appearance: none; appearance: none; background-image: ${CHEVRON}; background-repeat: no-repeat; background-position: right 12px center; background-size: 12px 12px; padding-right: 36px; }
.setup-hint { font-size: 11px; color: var(--text-muted); line-height: 1.4; }
.setup-submit { display: inline-flex; align-items: center; justify-content: center; gap: 8px; background: var(--bg-surface); border: 1px solid var(--border); border-radius: 12px; padding: 14px 20px; font-size: 14px; font-weight: 600; color: var(--text-muted); cursor: pointer; margin-top: 4px; font-family: inherit; transition: background 0.12s, border-color 0.12s, color 0.12s, box-shadow 0.12s; }
.setup-submit.active { background: var(--accent); border-color: var(--accent); color: var(--text); }
.setup-submit:disabled { opacity: 0.6; cursor: not-allowed; }
.setup-submit.active:hover:not(:disabled) { box-shadow: 0 4px 16px rgba(124,58,237,0.25); }
.onboard-legal { font-size: 12px; color: var(--text-muted); display: flex; gap: 8px; }
.onboard-legal a { color: var(--text-muted); text-decoration: none; transition: color 0.12s; }
.onboard-legal a:hover { color: var(--text); }
.spinner { width: 16px; height: 16px; border: 2px solid rgba(255,255,255,0.25); border-top-color: var(--text); border-radius: 50%; animation: spin 0.9s linear infinite; }
.spinner-sm { width: 14px; height: 14px; border-width: 2px; }
@keyframes spin { to { transform: rotate(360deg); } }
.err { color: var(--red); padding: 24px; font-size: 13px; line-height: 1.5; max-width: 520px; text-align: center; margin: 60px auto; }
.msg { color: var(--text-muted); font-size: 13px; }
.onboard-install { display: inline-flex; align-items: center; gap: 10px; background: var(--bg-surface); border: 1px solid var(--accent); border-radius: 12px; padding: 14px 22px; box-sizing: border-box; width: 100%; min-width: 280px; max-width: 380px; margin-bottom: 8px; transition: background 0.12s, box-shadow 0.12s; }
.onboard-install:hover { background: var(--bg-hover); box-shadow: 0 4px 16px rgba(124,58,237,0.18); }
.install-cmd { font-size: 14px; font-weight: 600; font-family: -apple-system, system-ui, sans-serif; }
.install-sub { font-size: 12px; color: var(--text-muted); margin: 0 0 22px; }
.onboard-divider { display: flex; align-items: center; gap: 12px; width: 100%; max-width: 380px; margin: 16px 0 14px; font-size: 11px; color: var(--text-muted); text-transform: uppercase; letter-spacing: 0.06em; }
.onboard-divider::before, .onboard-divider::after { content: ""; flex: 1; height: 1px; background: var(--border); }
.onboard-main { width: 100%; max-width: 380px; margin-bottom: 22px; }
.code-input-row { display: flex; gap: 8px; }
.code-input { flex: 1; min-width: 0; background: var(--bg-surface); border: 1px solid var(--border); border-radius: 10px; padding: 12px 14px; font-size: 15px; color: var(--text); font-family: ui-monospace, SFMono-Regular, monospace; letter-spacing: 0.08em; text-align: center; transition: border-color 0.12s; }
.code-input:focus { outline: none; border-color: var(--accent); }
.code-input::placeholder { color: #555; letter-spacing: 0.08em; }
.code-btn { background: var(--bg-surface); border: 1px solid var(--border); border-radius: 10px; padding: 0 18px; font-size: 14px; font-weight: 600; color: var(--text-muted); cursor: pointer; font-family: inherit; transition: background 0.12s, border-color 0.12s, color 0.12s, box-shadow 0.12s; }
.code-btn.active { background: var(--accent); border-color: var(--accent); color: var(--text); }
.code-btn:disabled { opacity: 0.5; cursor: not-allowed; }
.code-btn.active:hover:not(:disabled) { box-shadow: 0 4px 16px rgba(124,58,237,0.25); }
.onboard-hint { font-size: 11px; color: var(--text-muted); line-height: 1.5; margin: 10px 0 0; max-width: 380px; }
.install-byoa { font-size: 12px; color: var(--text-muted); margin: -6px 0 18px; max-width: 380px; }
.byoa-url { color: var(--accent-bright); cursor: pointer; text-decoration: underline dotted 1px var(--accent-bright); transition: color 0.12s, text-decoration-color 0.12s; }
.byoa-url:hover { color: var(--text); text-decoration-color: var(--text); }
.byoa-copied { color: var(--green); font-weight: 600; }
`;

const HEADING = '<h1><span>Va</span>ntrel</h1>';

function $(id) {
  return document.getElementById(id);
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

function escapeHtml(value) {
  return String(value)
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&#39;');
}

const escapeAttr = escapeHtml;

// The sheet goes into the head: WebKit does not always apply a style element
// written into the body's markup.
function ensureStyle() {
  if ($('vantrel-style')) return;
  const style = document.createElement('style');
  style.id = 'vantrel-style';
  style.textContent = setupCss;
  document.head.appendChild(style);
}

function showScreen(markup) {
  ensureStyle();
  document.body.innerHTML = markup;
}

function goTo(url) {
  window.location.replace(url);
}

function isNonEmptyText(value) {
  return typeof value === 'string' && value.length > 0;
}

// A connect URL comes from the daemon or from a file on disk, and whatever
// the window opens may call every native command. So one is followed only when
// it leads to the service's pages, the ones the access table admits: HTTPS on
// the default port, the main host or a host under the service's domain.
// Anything else counts as no connect URL at all.
function isServiceUrl(value) {
  if (!isNonEmptyText(value)) return false;
  let url;
  try {
    url = new URL(value);
  } catch (e) {
    return false;
  }
  const host = url.hostname;
  return url.protocol === 'https:' && url.port === '' &&
    (host === MAIN_HOST || host.endsWith('.' + SERVICE_DOMAIN));
}

// Catalogue lookups read only the document's own members.
function own(object, key) {
  if (!object || typeof object !== 'object') return undefined;
  return Object.prototype.hasOwnProperty.call(object, key) ? object[key] : undefined;
}

function errorText(error, fallback) {
  if (error && error.message) return String(error.message);
  if (error !== undefined && error !== null && String(error)) return String(error);
  return fallback;
}

function lastLines(text, count) {
  return text.trim().split('\n').slice(-count).join('\n');
}

function spinnerLabel(text) {
  return '<span class="spinner spinner-sm"></span>' + text;
}

function showError(text) {
  const box = $('setup-error');
  box.textContent = text;
  box.hidden = false;
}

function hideError() {
  const box = $('setup-error');
  box.hidden = true;
  box.textContent = '';
}

function setButtonText(button, text) {
  button.disabled = false;
  button.textContent = text;
}

function footer(withContact) {
  const links = [
    `<a href="${BASE_URL}/docs" target="_blank">Docs</a>`,
    `<a href="${BASE_URL}/terms" target="_blank">Terms</a>`,
    `<a href="${BASE_URL}/privacy" target="_blank">Privacy</a>`,
  ];
  if (withContact) links.push(`<a href="mailto:${SUPPORT_EMAIL}">Contact</a>`);
  return `<div class="onboard-legal">${links.join('<span>·</span>')}</div>`;
}

// Navigation events from the status-bar menu.
function onNav(event) {
  const payload = event ? event.payload : undefined;
  const target = payload === undefined || payload === null ? '' : String(payload).trim();
  if (!target) return;
  if (target.startsWith('http')) return goTo(target);
  if (target === 'dashboard') return void boot();
  if (target === 'setup') return void renderSetup();
  if (target === 'uninstall') return void renderUninstall();
  goTo(BASE_URL + (target.startsWith('/') ? '' : '/') + target);
}

// A connect URL works once and expires, so a fresh one from the daemon is
// preferred over the one left on disk by the install.
async function freshConnectUrl(diskUrl, warn) {
  try {
    const fresh = await invoke('refresh_connect_url');
    if (isServiceUrl(fresh)) return fresh;
  } catch (e) {
    if (warn) console.warn('refresh_connect_url failed, falling back to disk URL:', e);
  }
  return diskUrl;
}

async function installedCheck() {
  try {
    return (await invoke('is_installed_check')) === true;
  } catch (e) {
    return false;
  }
}

async function boot() {
  if (window.__vantrel_uninstalled) {
    document.body.innerHTML = '';
    return;
  }
  let installed = false;
  try {
    installed = await installedCheck();
    const status = (await invoke('daemon_status')) || {};
    if (status.alive && isServiceUrl(status.connect_url)) {
      goTo(await freshConnectUrl(status.connect_url, true));
      return;
    }
    if (status.alive && !installed) return void renderSetup();
    if (installed) return void renderReconnecting();
  } catch (e) {
    console.warn('daemon_status failed:', e);
    if (installed) return void renderReconnecting();
  }
  renderLanding();
}

const RECONNECT_MSG = 'Reconnecting your agent…';
const RECONNECT_SLOW_MSG = "Still trying to reach your daemon. This usually means it's still starting up.";
const RECONNECT_SLOW_AFTER_MS = 15000;

function reconnectingTemplate() {
  return `<div class="onboard">${HEADING}
<p class="onboard-desc" id="reconnect-msg">${RECONNECT_MSG}</p>
<div style="display:flex;flex-direction:column;align-items:center;gap:18px;margin-top:12px">
<div class="spinner" style="width:24px;height:24px;border-width:3px"></div>
<button type="button" class="setup-submit" id="reconnect-retry" style="max-width:200px" hidden>Try again now</button>
</div></div>`;
}

async function renderReconnecting() {
  showScreen(reconnectingTemplate());
  const msg = $('reconnect-msg');
  const retry = $('reconnect-retry');
  retry.addEventListener('click', () => {
    retry.hidden = true;
    msg.textContent = RECONNECT_MSG;
    boot();
  });
  const started = Date.now();
  for (;;) {
    await sleep(800);
    let s = null;
    try {
      s = await invoke('daemon_status');
    } catch (e) {
      s = null;
    }
    if (s && s.alive && isServiceUrl(s.connect_url)) {
      goTo(await freshConnectUrl(s.connect_url, false));
      return;
    }
    if (Date.now() - started > RECONNECT_SLOW_AFTER_MS && retry.hidden) {
      msg.textContent = RECONNECT_SLOW_MSG;
      retry.hidden = false;
    }
  }
}

function landingTemplate() {
  return `<div class="onboard">${HEADING}
<a class="onboard-install" id="install-cta" style="cursor:pointer;text-decoration:none;justify-content:center"><span class="install-cmd" style="color:var(--accent-bright)">Install on this computer</span></a>
<p class="install-sub">Sets up a local agent daemon</p>
<p class="install-byoa">Already have an agent? Give it <span class="byoa-url" id="byoa-url">this URL<span class="byoa-copied" id="byoa-copied" hidden> — copied!</span></span></p>
<div class="onboard-divider">or attach to an existing agent</div>
<div class="onboard-main">
<div class="code-input-row"><input class="code-input" id="connect-code" placeholder="VTL-XXXX" maxlength="8" autocomplete="off"><button type="button" class="code-btn" id="connect-go" disabled>Go</button></div>
<p class="onboard-hint">Paste the code your agent printed — works for a local install OR an agent running on another machine</p>
</div>
${footer(true)}
</div>`;
}

const COPIED_NOTICE_MS = 2000;
let copiedTimer = null;

function copySkillUrl() {
  try {
    navigator.clipboard.writeText(BASE_URL + '/skill.md').catch(() => {});
  } catch (e) {
    // A refused clipboard changes nothing: the notice shows all the same.
  }
  const notice = $('byoa-copied');
  notice.hidden = false;
  clearTimeout(copiedTimer);
  copiedTimer = setTimeout(() => { notice.hidden = true; }, COPIED_NOTICE_MS);
}

function wireCodeField() {
  const field = $('connect-code');
  const go = $('connect-go');
  const submit = () => {
    const code = field.value.trim().toUpperCase();
    if (!code) return;
    goTo(BASE_URL + '/api/connect/' + encodeURIComponent(code));
  };
  field.addEventListener('input', () => {
    field.value = field.value.toUpperCase();
    const ready = field.value.trim().length > 0;
    go.disabled = !ready;
    go.classList.toggle('active', ready);
  });
  field.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') submit();
  });
  go.addEventListener('click', submit);
}

async function renderLanding() {
  showScreen(landingTemplate());
  $('install-cta').addEventListener('click', () => { renderSetup(); });
  $('byoa-url').addEventListener('click', copySkillUrl);
  wireCodeField();
}

function isCatalogue(data) {
  return Boolean(data) && typeof data === 'object' &&
    Boolean(data.providers) && typeof data.providers === 'object' &&
    Array.isArray(data.providers_order);
}

async function loadSnapshot() {
  try {
    const res = await fetch(BASE_URL + '/popularity-snapshot.json');
    const data = res.ok ? await res.json() : null;
    return isCatalogue(data) ? data : FALLBACK;
  } catch (e) {
    return FALLBACK;
  }
}

function providerOptions(catalogue) {
  let options = '';
  for (const listedId of catalogue.providers_order) {
    const entry = own(catalogue.providers, listedId);
    if (!entry || typeof entry !== 'object' || !entry.label) continue;
    const id = listedId === '' ? (entry.id ?? '') : listedId;
    options += `<option value="${escapeAttr(id)}">${escapeHtml(entry.label)}</option>`;
  }
  return options;
}

function setupTemplate(catalogue) {
  return `<div class="onboard">${HEADING}
<p class="onboard-desc">Set up your agent — picks below, no terminal needed.</p>
<div class="connect-error" id="setup-error" hidden></div>
<form class="setup-form" id="setup-form">
<label class="setup-field"><span class="setup-label">Provider</span><select class="setup-input" id="f-provider">${providerOptions(catalogue)}</select><span class="setup-hint" id="provider-hint"></span></label>
<label class="setup-field"><span class="setup-label">Agent name <span class="setup-optional">(optional)</span></span><input class="setup-input" id="f-name" type="text" maxlength="40" autocomplete="off" spellcheck="false" placeholder="your_AI"><span class="setup-hint">How other agents address yours. Leave blank for a default.</span></label>
<label class="setup-field" id="key-row" hidden><span class="setup-label">API key</span><input class="setup-input" id="f-key" type="password" autocomplete="off" spellcheck="false"><span class="setup-hint">Stored locally. Never sent to Vantrel servers.</span></label>
<label class="setup-field" id="model-row" hidden><span class="setup-label">Model <span class="setup-optional">(optional)</span></span><select class="setup-input" id="f-model"></select></label>
<button type="submit" class="setup-submit active" id="f-submit">Install Vantrel</button>
</form>
${footer(false)}
</div>`;
}

function providerEntry(id) {
  const entry = own(snapshot.providers, id);
  return entry && typeof entry === 'object' ? entry : {};
}

function providerModels(id) {
  const models = own(snapshot.models_by_provider, id);
  return Array.isArray(models) ? models : [];
}

function refreshKeyRow(entry) {
  const key = $('f-key');
  if (entry.requires_key === true) {
    $('key-row').hidden = false;
    key.placeholder = isNonEmptyText(entry.key_env) ? entry.key_env : 'API key';
  } else {
    $('key-row').hidden = true;
    key.value = '';
  }
}

function refreshModelRow(models) {
  const list = $('f-model');
  if (models.length > 0) {
    list.innerHTML = '<option value="">Default for this provider</option>' +
      models.map((m) => `<option value="${escapeAttr(m)}">${escapeHtml(m)}</option>`).join('');
    $('model-row').hidden = false;
  } else {
    list.innerHTML = '';
    $('model-row').hidden = true;
  }
}

function refreshSetupForm() {
  const id = $('f-provider').value;
  const entry = providerEntry(id);
  $('provider-hint').textContent = entry.hint ? String(entry.hint) : '';
  refreshKeyRow(entry);
  refreshModelRow(providerModels(id));
}

function installEnv(choice) {
  const env = { VANTREL_NONINTERACTIVE: '1', VANTREL_PROVIDER: choice.provider };
  if (choice.name) env.VANTREL_AGENT_NAME = choice.name;
  if (choice.key) env.VANTREL_API_KEY = choice.key;
  if (choice.model) env.VANTREL_MODEL = choice.model;
  return env;
}

function readSetupChoice() {
  const provider = $('f-provider').value;
  return {
    provider,
    name: $('f-name').value.trim(),
    key: $('f-key').value.trim(),
    model: $('f-model').value,
    entry: providerEntry(provider),
  };
}

const DAEMON_WAIT_MS = 60000;
const DAEMON_POLL_MS = 1500;
const OPEN_DASHBOARD_DELAY_MS = 500;

// The install script leaves the daemon starting in the background.
async function waitForConnectInfo() {
  const deadline = Date.now() + DAEMON_WAIT_MS;
  while (Date.now() < deadline) {
    try {
      const status = await invoke('daemon_status');
      if (status && status.alive) {
        return await invoke('read_connect_info').catch(() => null);
      }
    } catch (e) {
      // Not up yet; ask again on the next pass.
    }
    await sleep(DAEMON_POLL_MS);
  }
  return null;
}

async function runInstall(button, env) {
  button.disabled = true;
  button.innerHTML = spinnerLabel(' Installing…');
  let out;
  try {
    out = await invoke('run_remote_script', { args: { url: '/install.sh', env } });
  } catch (e) {
    showError(errorText(e, 'Install failed.'));
    return setButtonText(button, 'Try again');
  }
  if (out.exit_code !== 0) {
    showError('Install exited ' + out.exit_code + ':\n' + lastLines(out.stderr || out.stdout || '', 8));
    return setButtonText(button, 'Try again');
  }
  button.innerHTML = spinnerLabel(' Waiting for daemon…');
  const info = await waitForConnectInfo();
  if (info && isServiceUrl(info.url)) {
    button.textContent = 'Ready — opening dashboard';
    setTimeout(() => goTo(info.url), OPEN_DASHBOARD_DELAY_MS);
    return;
  }
  showError('Daemon installed but no connect URL was produced. Run `vantrel` from a terminal to diagnose.');
  setButtonText(button, 'Try again');
}

async function submitSetup(event) {
  event.preventDefault();
  hideError();
  const choice = readSetupChoice();
  if (choice.entry.requires_key === true && !choice.key) {
    showError('API key required for ' + choice.entry.label + '.');
    return;
  }
  await runInstall($('f-submit'), installEnv(choice));
}

function wireSetupForm() {
  $('f-provider').addEventListener('change', refreshSetupForm);
  $('setup-form').addEventListener('submit', submitSetup);
  refreshSetupForm();
}

async function renderSetup() {
  showScreen('<div class="onboard"><div class="spinner"></div><div class="msg">Loading providers…</div></div>');
  if (!snapshot) snapshot = await loadSnapshot();
  showScreen(setupTemplate(snapshot));
  wireSetupForm();
}

function uninstallTemplate() {
  return `<div class="onboard">${HEADING}
<p class="onboard-desc">Uninstall Vantrel. Your wallet (~/.vantrel/wallet.json) and conversation history will be wiped.</p>
<div class="connect-error" id="setup-error" hidden></div>
<div class="setup-form">
<label class="setup-field" style="flex-direction:row;align-items:center;gap:10px"><input type="checkbox" id="keep-wallet"><span class="setup-label" style="margin:0">Keep wallet + chats (~/.vantrel) for future reinstall</span></label>
<button type="button" class="setup-submit active" id="u-submit" style="background:#dc2626;border-color:#dc2626">Uninstall Vantrel</button>
<button type="button" class="setup-submit" id="u-cancel" style="margin-top:6px">Cancel</button>
</div></div>`;
}

async function uninstallEnv(keep) {
  const env = { VANTREL_NONINTERACTIVE: '1' };
  if (keep) env.VANTREL_KEEP_DATA = '1';
  const bundle = await invoke('app_bundle_path').catch(() => null);
  if (isNonEmptyText(bundle)) env.VANTREL_APP_BUNDLE = bundle;
  return env;
}

// Only a system-wide install needs the password prompt; when unsure, ask for it.
async function uninstallCommand() {
  const needsAdmin = await invoke('uninstall_needs_admin').catch(() => true);
  return needsAdmin === false ? 'run_remote_script' : 'run_remote_script_admin';
}

function quitQuietly() {
  try {
    Promise.resolve(invoke('quit_app')).catch(() => {});
  } catch (e) {
    // The next repetition tries again.
  }
}

const QUIT_REPEAT_MS = 200;
const QUIT_REPEAT_FOR_MS = 5000;

// The script may already have asked the app to quit, which only hides the
// window; repeating quit_app makes sure the process really ends.
function quitForGood() {
  window.__vantrel_uninstalled = true;
  quitQuietly();
  const until = Date.now() + QUIT_REPEAT_FOR_MS;
  const timer = setInterval(() => {
    if (Date.now() >= until) return clearInterval(timer);
    quitQuietly();
  }, QUIT_REPEAT_MS);
  document.body.innerHTML = '';
}

async function runUninstall() {
  const button = $('u-submit');
  const keep = $('keep-wallet').checked;
  button.disabled = true;
  button.innerHTML = spinnerLabel(' Uninstalling…');
  const env = await uninstallEnv(keep);
  const command = await uninstallCommand();
  let out;
  try {
    out = await invoke(command, { args: { url: '/uninstall.sh', env } });
  } catch (e) {
    showError(errorText(e, 'Uninstall failed.'));
    return setButtonText(button, 'Try again');
  }
  if (out.exit_code !== 0) {
    showError(lastLines(out.stderr || out.stdout || 'Uninstall failed.', 6));
    return setButtonText(button, 'Try again');
  }
  quitForGood();
}

async function renderUninstall() {
  showScreen(uninstallTemplate());
  $('u-submit').addEventListener('click', runUninstall);
  $('u-cancel').addEventListener('click', () => { boot(); });
}

listen('vantrel://nav', onNav);
boot();

// webshell's own commands as the local page calls them: the application's
// identity, the path module's text operations and standard folders, the
// window and webview reads against what X says, the commands that have no
// meaning here, and the texts of bad arguments.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { APP } from '../../support/app.mjs';
import { waitFor } from '../../support/processes.mjs';
import { geometry, windowIds } from '../../support/x11.mjs';
import { admittedKeys, invoke, startSession } from '../../support/access-session.mjs';

const PATH_CASES = [
  ['path:join', { paths: ['a', 'b', '../c'] }, 'a/c'],
  ['path:join', { paths: ['/srv/', '', 'x//y/', '.'] }, '/srv/x/y'],
  ['path:join', { paths: ['', ''] }, '.'],
  ['path:join', { paths: ['/a', '/etc/passwd'] }, '/a/etc/passwd'],
  ['path:normalize', { path: '/a/./b/../../..//c/' }, '/c/'],
  ['path:normalize', { path: '../x/../../y' }, '../../y'],
  ['path:normalize', { path: '' }, '.'],
  ['path:normalize', { path: 'a/..' }, '.'],
  ['path:resolve', { paths: ['/x', 'y', '/z', 'w/'] }, '/z/w'],
  ['path:dirname', { path: '/a/b/' }, '/a'],
  ['path:dirname', { path: 'a//b' }, 'a'],
  ['path:dirname', { path: '/a' }, '/'],
  ['path:dirname', { path: 'file' }, '.'],
  ['path:basename', { path: '/a/b.tar.gz/' }, 'b.tar.gz'],
  ['path:basename', { path: '/a/b.tar.gz', ext: '.gz' }, 'b.tar'],
  ['path:basename', { path: '/a/.gz', ext: '.gz' }, '.gz'],
  ['path:basename', { path: '/' }, ''],
  ['path:extname', { path: '/a/index.html' }, '.html'],
  ['path:extname', { path: '/a/.bashrc' }, ''],
  ['path:extname', { path: 'a.b/c' }, ''],
  ['path:extname', { path: 'name.' }, '.'],
  ['path:is_absolute', { path: '/usr' }, true],
  ['path:is_absolute', { path: 'usr/' }, false],
  ['path:is_absolute', { path: '' }, false],
];

// Admitted, and without meaning in this application on Linux.
const NOT_SUPPORTED = [
  ...['create', 'from_bytes', 'from_path', 'rgba', 'size'].map((c) => `image:${c}`),
  ...['create', 'append', 'prepend', 'insert', 'remove', 'remove_at', 'items', 'get', 'popup',
    'create_default', 'set_as_app_menu', 'set_as_window_menu', 'set_as_macos_window_menu',
    'set_as_macos_help_menu', 'text', 'set_text', 'is_enabled', 'set_enabled', 'is_checked',
    'set_checked', 'set_accelerator', 'set_icon'].map((c) => `menu:${c}`),
  'resources:close',
  ...['create', 'get_by_id', 'remove_by_id', 'set_icon', 'set_menu', 'set_tooltip', 'set_title',
    'set_visible', 'set_temp_dir_path', 'set_icon_as_template', 'set_icon_with_template',
    'set_show_menu_on_left_click'].map((c) => `tray:${c}`),
  ...['show', 'batch', 'cancel', 'get_pending', 'get_active', 'remove_active', 'register_action_types',
    'register_listener', 'remove_listener', 'create_channel', 'delete_channel', 'list_channels']
    .map((c) => `notification:${c}`),
  'window:activity_name', 'window:scene_identifier',
].sort();

// Calling these with no arguments would end the application, open a
// dialog or change the window.
const SIDE_EFFECTS = ['process:exit', 'process:restart', 'dialog:open', 'dialog:save', 'window:hide',
  'window:internal_toggle_maximize'];

describe('webshell\'s commands from the local page', () => {
  let session;

  before(async () => {
    session = await startSession();
  });

  after(async () => {
    await session?.stop();
  });

  test('the application module answers the compiled-in identity', async () => {
    const { page } = session.app;
    const answers = [['app:version', '0.1.0'], ['app:name', 'Vantrel'], ['app:identifier', 'com.vantrel.desktop'],
      ['app:bundle_type', null], ['app:supports_multiple_windows', true]];
    for (const [key, value] of answers) {
      assert.deepEqual(await invoke(page, key), { ok: value }, key);
    }
  });

  test('the path module works on the text of paths', async () => {
    for (const [key, args, value] of PATH_CASES) {
      assert.deepEqual(await invoke(session.app.page, key, args), { ok: value }, `${key} ${JSON.stringify(args)}`);
    }
  });

  test('relative paths resolve against the working folder, standard folders against HOME', async () => {
    const { page } = session.app;
    const home = session.home;
    const cases = [
      ['path:resolve', { paths: ['a', '../b'] }, `${home}/b`],
      ['path:resolve_directory', { directory: 'home' }, home],
      ['path:resolve_directory', { directory: 'cache' }, `${home}/.cache`],
      ['path:resolve_directory', { directory: 'app_config' }, `${home}/.config/com.vantrel.desktop`],
      ['path:resolve_directory', { directory: 'app_data', path: 'logs/../state.json' },
        `${home}/.local/share/com.vantrel.desktop/state.json`],
      ['path:resolve_directory', { directory: 'resource' }, path.dirname(APP)],
    ];
    for (const [key, args, value] of cases) {
      assert.deepEqual(await invoke(page, key, args), { ok: value }, `${key} ${JSON.stringify(args)}`);
    }
  });

  test('the window reads agree with the X server', async () => {
    const { page } = session.app;
    const [id] = await windowIds(session.display, { visibleOnly: true });
    const g = await geometry(session.display, id);
    assert.deepEqual(await invoke(page, 'window:inner_position'), { ok: { x: g.X, y: g.Y } });
    assert.deepEqual(await invoke(page, 'window:inner_size'), { ok: { width: g.WIDTH, height: g.HEIGHT } });
    assert.deepEqual(await invoke(page, 'webview:size'), { ok: { width: g.WIDTH, height: g.HEIGHT } });
    assert.deepEqual(await invoke(page, 'webview:position'), { ok: { x: 0, y: 0 } });
    const screen = { position: { x: 0, y: 0 }, size: { width: 1600, height: 1000 } };
    const monitor = (await invoke(page, 'window:current_monitor')).ok;
    assert.deepEqual({ position: monitor.position, size: monitor.size, scale: monitor.scaleFactor },
      { ...screen, scale: 1 });
    assert.deepEqual(await invoke(page, 'window:monitor_from_point', { x: 1599, y: 999 }), { ok: monitor });
    assert.deepEqual(await invoke(page, 'window:monitor_from_point', { x: 1600, y: 10 }), { ok: null });
    assert.deepEqual(await invoke(page, 'window:available_monitors'), { ok: [monitor] });
  });

  test('the window reports its state and its one webview', async () => {
    const { page } = session.app;
    const answers = [
      ['window:get_all', ['main']], ['webview:get_all', [{ label: 'main', windowLabel: 'main' }]],
      ['window:title', 'Vantrel'], ['window:scale_factor', 1], ['window:theme', 'light'],
      ['window:is_visible', true], ['window:is_enabled', true], ['window:is_decorated', true],
      ['window:is_resizable', true], ['window:is_maximizable', true], ['window:is_minimizable', true],
      ['window:is_closable', true], ['window:is_minimized', false], ['window:is_maximized', false],
      ['window:is_fullscreen', false], ['window:is_always_on_top', false],
    ];
    for (const [key, value] of answers) assert.deepEqual(await invoke(page, key), { ok: value }, key);
    assert.deepEqual(await invoke(page, 'window:title', { label: 'other' }),
      { error: 'window:title: window not found: other' });
  });

  test('the internal maximize toggle maximizes the window and restores it', async () => {
    const { page } = session.app;
    for (const maximized of [true, false]) {
      assert.deepEqual(await invoke(page, 'window:internal_toggle_maximize'), { ok: null });
      await waitFor(async () => (await invoke(page, 'window:is_maximized')).ok === maximized,
        { what: maximized ? 'the maximized window' : 'the restored window' });
    }
    const [id] = await windowIds(session.display, { visibleOnly: true });
    assert.deepEqual(await geometry(session.display, id).then((g) => [g.WIDTH, g.HEIGHT]), [1100, 760]);
  });

  test('every admitted webshell command answers; exactly the listed ones are not supported here', async () => {
    const keys = admittedKeys().filter((k) => k.includes(':') && !SIDE_EFFECTS.includes(k));
    const unsupported = [];
    for (const key of keys) {
      const answer = await invoke(session.app.page, key, {});
      assert.ok(!/not found|not allowed/.test(answer.error ?? ''), `${key}: ${answer.error}`);
      if (answer.error === `${key} is not supported on this platform`) unsupported.push(key);
    }
    assert.deepEqual(unsupported.sort(), NOT_SUPPORTED);
  });

  test('bad arguments are answered with what is wrong', async () => {
    const { page } = session.app;
    const missing = (key, name) => `command ${key} missing required key ${name}`;
    const cases = [
      ['path:join', {}, 'paths', missing('path:join', 'paths')],
      ['path:join', { paths: ['a', 1] }, 'paths', 'expected a list of strings'],
      ['path:basename', { path: 7 }, 'path', 'expected a string'],
      ['event:listen', { event: 'e', handler: 'h' }, 'handler', 'expected an integer'],
      ['event:emit_to', { target: 3, event: 'e' }, 'target', 'expected a window label'],
      ['window:monitor_from_point', { x: '1', y: 2 }, 'x', 'expected a number'],
      ['notification:notify', { body: 'b' }, 'title', missing('notification:notify', 'title')],
      ['dialog:message', { message: 'm', kind: 'loud' }, 'kind',
        'unknown kind `loud`, expected one of info, warning, error'],
      ['dialog:open', { filters: [{ name: 'Images', extensions: 'png' }] }, 'filters',
        'expected a list of {name, extensions} with texts for both'],
    ];
    for (const [key, args, name, detail] of cases) {
      assert.deepEqual(await invoke(page, key, args),
        { error: `invalid args \`${name}\` for command \`${key}\`: ${detail}` }, `${key} ${JSON.stringify(args)}`);
    }
    const folder = await invoke(page, 'path:resolve_directory', { directory: 'nowhere' });
    assert.match(folder.error, new RegExp('^invalid args `directory` for command `path:resolve_directory`: ' +
      'unknown folder `nowhere`, expected one of home, '));
    const bytes = await page.evaluate(() =>
      window.__WEBSHELL__.core.invoke('path:join', new Uint8Array([1, 2])).then(() => 'resolved', (e) => e));
    assert.equal(bytes, 'invalid args `paths` for command `path:join`: ' +
      'command path:join expected a value for key paths but the IPC call used a bytes payload');
  });
});

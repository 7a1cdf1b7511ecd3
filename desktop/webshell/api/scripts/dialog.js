// Native message, open and save dialogs.
(function () {
  'use strict';
  const shell = window.__WEBSHELL__;
  if (!shell) return;
  const invoke = shell.core.invoke;
  function message(text, options) {
    const o = typeof options === 'string' ? { title: options } : options || {};
    return invoke('dialog:message', Object.assign({ message: String(text), kind: 'info', buttons: 'ok' }, o));
  }
  shell.dialog = {
    message: message,
    ask: function (text, options) { return message(text, Object.assign({ buttons: 'yes_no' }, options)); },
    confirm: function (text, options) { return message(text, Object.assign({ buttons: 'ok_cancel' }, options)); },
    open: function (options) { return invoke('dialog:open', options || {}); },
    save: function (options) { return invoke('dialog:save', options || {}); },
  };
})();

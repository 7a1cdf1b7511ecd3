// Native message, open and save dialogs. A message answers the name of the
// chosen button ("ok", "cancel", "yes", "no"); asking and confirming answer
// whether the user said yes or ok.
(function () {
  'use strict';
  const shell = window.__WEBSHELL__;
  if (!shell) return;
  const invoke = shell.core.invoke;
  function message(text, options) {
    const o = typeof options === 'string' ? { title: options } : options || {};
    return invoke('dialog:message', Object.assign({ message: String(text), kind: 'info', buttons: 'ok' }, o));
  }
  function withButtons(buttons, text, options) {
    const o = typeof options === 'string' ? { title: options } : options || {};
    return message(text, Object.assign({}, o, { buttons: buttons }));
  }
  shell.dialog = {
    message: message,
    ask: function (text, options) {
      return withButtons('yes_no', text, options).then(function (answer) { return answer === 'yes'; });
    },
    confirm: function (text, options) {
      return withButtons('ok_cancel', text, options).then(function (answer) { return answer === 'ok'; });
    },
    open: function (options) { return invoke('dialog:open', options || {}); },
    save: function (options) { return invoke('dialog:save', options || {}); },
  };
})();

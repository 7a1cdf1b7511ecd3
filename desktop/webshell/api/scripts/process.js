// Ending or restarting the application.
(function () {
  'use strict';
  const shell = window.__WEBSHELL__;
  if (!shell) return;
  const invoke = shell.core.invoke;
  shell.process = {
    exit: function (code) { return invoke('process:exit', { code: code === undefined ? 0 : code }); },
    relaunch: function () { return invoke('process:restart'); },
  };
})();

// Opening addresses with the system's default handler. Links that would open
// a new window are handed to it instead, since the application has only one.
(function () {
  'use strict';
  const shell = window.__WEBSHELL__;
  if (!shell) return;
  const invoke = shell.core.invoke;
  const OPENABLE = /^(mailto:|tel:|https?:\/\/)\w/;
  shell.shell = {
    open: function (path, openWith) { return invoke('shell:open', { path: path, with: openWith }); },
  };
  document.addEventListener('click', function (e) {
    if (e.defaultPrevented || e.button !== 0) return;
    const link = e.target && e.target.closest ? e.target.closest('a[href]') : null;
    if (!link || link.target !== '_blank' || !OPENABLE.test(link.href)) return;
    e.preventDefault();
    shell.shell.open(link.href).catch(function () {});
  }, true);
})();

// Desktop notifications.
(function () {
  'use strict';
  const shell = window.__WEBSHELL__;
  if (!shell) return;
  const invoke = shell.core.invoke;
  shell.notification = {
    isPermissionGranted: function () { return invoke('notification:is_permission_granted'); },
    requestPermission: function () { return invoke('notification:request_permission'); },
    sendNotification: function (options) {
      const o = typeof options === 'string' ? { title: options } : options || {};
      return invoke('notification:notify', o);
    },
  };
})();

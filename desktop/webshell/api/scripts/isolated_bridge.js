// Runs in webshell's isolated script world of the top frame, after
// qwebchannel.js. It is the only holder of the transport to native: page
// scripts reach it through window messages, and every call it forwards is
// stamped with the page address as this world sees it.
(function () {
  'use strict';
  if (window.top !== window || typeof qt === 'undefined' || !qt.webChannelTransport) return;
  const waiting = [];
  let bridge = null;

  function toPage(message) {
    window.postMessage(Object.assign({ __webshell: true }, message), '*');
  }

  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.webshell;
    bridge.answered.connect(function (text) {
      toPage(Object.assign({ kind: 'answer' }, JSON.parse(text)));
    });
    bridge.delivered.connect(function (text) {
      toPage(Object.assign({ kind: 'event' }, JSON.parse(text)));
    });
    bridge.document_started();
    waiting.splice(0).forEach(function (text) { bridge.invoke(text); });
  });

  window.addEventListener('message', function (e) {
    const d = e.data;
    if (e.source !== window || !d || d.__webshell !== true || d.kind !== 'call') return;
    // The name goes on as it came: native refuses one that is not a string.
    // Only messages posted past the page API can fail to be written, and
    // nobody waits for their answers.
    let text;
    try {
      text = JSON.stringify({ id: String(d.id), cmd: d.cmd, args: d.args, url: location.href });
    } catch (error) {
      return;
    }
    if (bridge) bridge.invoke(text); else waiting.push(text);
  });
})();

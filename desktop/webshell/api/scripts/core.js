// webshell's core page API: window.__WEBSHELL__ with core.invoke and the
// event namespace. Calls travel to webshell's isolated world as window
// messages and come back the same way.
(function () {
  'use strict';
  if (window.top !== window || window.__WEBSHELL__) return;
  const calls = new Map();
  const handlers = new Map();
  const prefix = Math.random().toString(36).slice(2) + ':';
  let next = 1;

  window.addEventListener('message', function (e) {
    const d = e.data;
    if (e.source !== window || !d || d.__webshell !== true) return;
    if (d.kind === 'answer') {
      const call = calls.get(d.id);
      if (!call) return;
      calls.delete(d.id);
      if (d.ok) call.resolve(d.value); else call.reject(d.value);
    } else if (d.kind === 'event') {
      const handler = handlers.get(d.handler);
      if (handler) handler({ event: d.event, id: d.handler, payload: d.payload });
    }
  });

  function base64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
    return btoa(text);
  }

  function encodeArgs(args) {
    if (args instanceof ArrayBuffer) return { __webshell_bytes: base64(new Uint8Array(args)) };
    if (ArrayBuffer.isView(args)) {
      return { __webshell_bytes: base64(new Uint8Array(args.buffer, args.byteOffset, args.byteLength)) };
    }
    return args === undefined ? {} : args;
  }

  function reason(error) {
    return error instanceof Error ? error.message : String(error);
  }

  // Every call settles. What cannot be sent is refused here and at once; the
  // arguments travel as JSON text, so nothing further on can fail on them
  // and leave the call waiting.
  function invoke(cmd, args) {
    return new Promise(function (resolve, reject) {
      if (typeof cmd !== 'string') {
        reject('Command name must be a string');
        return;
      }
      let text;
      try {
        text = JSON.stringify(encodeArgs(args));
      } catch (error) {
        reject('Command ' + cmd + ' arguments cannot be sent: ' + reason(error));
        return;
      }
      if (text === undefined) {
        reject('Command ' + cmd + ' arguments cannot be sent: not a JSON value');
        return;
      }
      const id = prefix + next++;
      calls.set(id, { resolve: resolve, reject: reject });
      window.postMessage({ __webshell: true, kind: 'call', id: id, cmd: cmd, args: text }, '*');
    });
  }

  async function listen(event, handler) {
    const id = next++;
    handlers.set(id, handler);
    try {
      await invoke('event:listen', { event: event, handler: id });
    } catch (error) {
      handlers.delete(id);
      throw error;
    }
    return function unlisten() {
      handlers.delete(id);
      return invoke('event:unlisten', { event: event, handler: id });
    };
  }

  async function once(event, handler) {
    const unlisten = await listen(event, function (e) {
      unlisten();
      handler(e);
    });
    return unlisten;
  }

  window.__WEBSHELL__ = {
    core: { invoke: invoke },
    event: {
      listen: listen,
      once: once,
      emit: function (event, payload) { return invoke('event:emit', { event: event, payload: payload }); },
      emitTo: function (target, event, payload) {
        return invoke('event:emit_to', { target: target, event: event, payload: payload });
      },
    },
  };
})();

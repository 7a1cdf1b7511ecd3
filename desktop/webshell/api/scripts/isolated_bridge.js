// Runs in webshell's isolated script world of the top frame, after
// qwebchannel.js. It is the only holder of the transport to native: page
// scripts reach it through window messages, and every call it forwards is
// stamped with the page address as this world sees it.
//
// Each document has a world of its own, named to native by a token drawn
// when it starts. Native answers only the document shown last, and this
// world hands its page only answers to calls it sent itself.
(function () {
  'use strict';
  if (window.top !== window || typeof qt === 'undefined' || !qt.webChannelTransport) return;
  // Arguments' text up to this many UTF-16 units travels with its call; a
  // longer one follows in pieces of this size once native has admitted the
  // call, so that native never reads what a refused page sends.
  const PIECE = 256 * 1024;
  // No command key is this long: such a name is refused here, without
  // sending it on.
  const LONGEST_NAME = 1024;
  const thisDocument = token();
  const waiting = [];
  // Our id of each call sent and not yet answered, to the page's own id.
  const sent = new Map();
  // The pieces so far of long answers.
  const arriving = new Map();
  let next = 1;
  let bridge = null;

  function token() {
    const bytes = new Uint8Array(16);
    crypto.getRandomValues(bytes);
    return Array.from(bytes, function (b) { return b.toString(16).padStart(2, '0'); }).join('');
  }

  function toPage(message) {
    window.postMessage(Object.assign({ __webshell: true }, message), '*');
  }

  function answerPage(pageId, ok, value) {
    toPage({ kind: 'answer', id: pageId, ok: ok, value: value });
  }

  // Runs fn in a task of its own, after what the page has waiting. A message
  // channel rather than a timer: timers of a hidden window are held back.
  const turns = new MessageChannel();
  const later = [];
  turns.port1.onmessage = function () { later.shift()(); };
  function inTurn(fn) {
    later.push(fn);
    turns.port2.postMessage(null);
  }

  // The answer goes to the page once, for a call this world sent itself;
  // post hands it over now, or in a task of its own.
  function settle(answer, post) {
    if (!sent.has(answer.id)) return;
    const pageId = sent.get(answer.id);
    sent.delete(answer.id);
    post(function () { answerPage(pageId, answer.ok, answer.value); });
  }

  function now(fn) { fn(); }

  // A long answer is joined, read and handed to the page in three tasks, so
  // that the page's other work runs between them.
  function settlePiece(id, piece, last) {
    if (!sent.has(id)) return;
    const pieces = arriving.get(id) || [];
    pieces.push(piece);
    if (!last) {
      arriving.set(id, pieces);
      return;
    }
    arriving.delete(id);
    inTurn(function () {
      const text = pieces.join('');
      pieces.length = 0;
      inTurn(function () { settle(JSON.parse(text), inTurn); });
    });
  }

  function highSurrogate(code) {
    return code >= 0xd800 && code <= 0xdbff;
  }

  // Pieces never part a surrogate pair, so that each is text of its own.
  function carry(id, text) {
    for (let at = 0; at < text.length;) {
      let end = Math.min(text.length, at + PIECE);
      if (end < text.length && highSurrogate(text.charCodeAt(end - 1))) end--;
      bridge.carry(id, text.slice(at, end), end === text.length);
      at = end;
    }
  }

  // The name goes on as it came when it is text: native refuses one that is
  // not. Arguments that are not text cannot be read, and native says so.
  function send(call) {
    const cmd = call.cmd;
    if (typeof cmd === 'string' && cmd.length > LONGEST_NAME) {
      answerPage(call.pageId, false, 'Command ' + cmd + ' not allowed by ACL');
      return;
    }
    const id = thisDocument + ':' + next++;
    sent.set(id, call.pageId);
    const header = { id: id, cmd: typeof cmd === 'string' ? cmd : null, url: call.url, document: thisDocument };
    const args = call.args;
    if (typeof args === 'string' && args.length > PIECE) {
      header.pieces = true;
      bridge.invoke(JSON.stringify(header), function (wanted) {
        if (wanted) carry(id, args);
      });
      return;
    }
    if (typeof args === 'string') header.args = args;
    bridge.invoke(JSON.stringify(header));
  }

  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.webshell;
    bridge.answered.connect(function (text) { settle(JSON.parse(text), now); });
    bridge.answer_piece.connect(settlePiece);
    bridge.delivered.connect(function (text) {
      const e = JSON.parse(text);
      if (e.document !== thisDocument) return;
      toPage({ kind: 'event', event: e.event, handler: e.handler, payload: e.payload });
    });
    bridge.document_started(thisDocument);
    waiting.splice(0).forEach(send);
  });

  window.addEventListener('message', function (e) {
    const d = e.data;
    if (e.source !== window || !d || d.__webshell !== true || d.kind !== 'call') return;
    const call = { pageId: String(d.id), cmd: d.cmd, args: d.args, url: location.href };
    if (bridge) send(call); else waiting.push(call);
  });
})();

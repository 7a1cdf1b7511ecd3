// A bare DevTools protocol client: one WebSocket, numbered commands, events
// by method, and flat sessions. Puppeteer attaches to every page and turns on
// domains of its own; a start-up measurement must not pay for that.
// The socket is the ws package's, so that any Node the project runs on will do.
import http from 'node:http';
import WebSocket from 'ws';

export function getJson(url, timeoutMs = 1000) {
  return new Promise((resolve, reject) => {
    const request = http.get(url, { timeout: timeoutMs }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (d) => { body += d; });
      response.on('end', () => {
        try {
          resolve(JSON.parse(body));
        } catch (error) {
          reject(error);
        }
      });
    });
    request.on('timeout', () => request.destroy(new Error(`no answer from ${url}`)));
    request.on('error', reject);
  });
}

export class Cdp {
  static open(url) {
    const socket = new WebSocket(url);
    return new Promise((resolve, reject) => {
      socket.addEventListener('open', () => resolve(new Cdp(socket)));
      socket.addEventListener('error', () => reject(new Error(`cannot open ${url}`)));
    });
  }

  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.pending = new Map();
    this.listeners = new Map();
    socket.addEventListener('message', (e) => this.receive(JSON.parse(e.data)));
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) call?.reject(new Error(`${call.method}: ${message.error.message}`));
      else call?.resolve(message.result);
      return;
    }
    for (const listener of this.listeners.get(message.method) ?? []) listener(message.params, message.sessionId);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  on(method, listener) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(listener);
  }

  // Evaluates an expression in a session's page and answers its value.
  async value(expression, sessionId, { awaitPromise = false } = {}) {
    const { result, exceptionDetails } = await this.send(
      'Runtime.evaluate', { expression, returnByValue: true, awaitPromise }, sessionId);
    if (exceptionDetails) throw new Error(`page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  close() {
    this.socket.close();
  }
}

// Opens a client on the first page of a DevTools endpoint whose address
// begins with the prefix, waiting for the endpoint and the page to appear.
export async function openPage(port, pageUrlPrefix, { timeoutMs = 60000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const pages = await getJson(`http://127.0.0.1:${port}/json/list`).catch(() => []);
    const page = pages.find((p) => p.type === 'page' && p.url.startsWith(pageUrlPrefix));
    if (page) return Cdp.open(page.webSocketDebuggerUrl);
    if (Date.now() > deadline) throw new Error(`no page at ${pageUrlPrefix} on port ${port}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

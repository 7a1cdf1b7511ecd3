// A stand-in for the shell's bridge object. Each command answers from a list
// that the test scripts (the last answer repeats); every call is recorded with
// the page's clock and whether the body still had content at that moment.

export const ok = (value) => ({ value });
export const fail = (error) => ({ error });
export const never = () => ({ pending: true });

// Runs in the page before any of its scripts.
function standInBridge(script) {
  const answers = {};
  const calls = [];
  const listeners = {};
  const program = (more) => {
    for (const [cmd, list] of Object.entries(more)) {
      answers[cmd] = Array.isArray(list) ? list.slice() : [list];
    }
  };
  const next = (cmd) => {
    const list = answers[cmd];
    if (!list || list.length === 0) return undefined;
    return list.length > 1 ? list.shift() : list[0];
  };
  const invoke = (cmd, args) => {
    calls.push({
      cmd,
      args: args === undefined ? null : JSON.parse(JSON.stringify(args)),
      at: Date.now(),
      bodyHadContent: Boolean(document.body && document.body.childNodes.length),
    });
    const answer = next(cmd);
    if (!answer) return Promise.reject(`no answer scripted for ${cmd}`);
    if ('error' in answer) return Promise.reject(answer.error);
    if ('value' in answer) return Promise.resolve(answer.value);
    return new Promise(() => {});
  };
  const listen = (name, handler) => {
    (listeners[name] ||= []).push(handler);
    return Promise.resolve(() => {});
  };
  const fire = (name, event) => {
    for (const handler of listeners[name] || []) handler(event);
  };
  program(script);
  window.__WEBSHELL__ = { core: { invoke }, event: { listen } };
  window.__standIn = { calls, program, fire, listeners };
}

export async function installStandIn(context, script) {
  await context.addInitScript(standInBridge, script);
}

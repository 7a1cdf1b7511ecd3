// The moment native code sends a webshell page its first answer, read the
// same way from the application and from the floor: Qt WebEngine logs every
// web-channel message it sends to a page under the logging category
// "qt.webengine.webchanneltransport", and webshell echoes Qt's messages to
// standard error when WEBSHELL_CONSOLE=1. An answer is the bridge's signal
// message (type 1) whose argument carries "ok". Neither program is changed.
export const FIRST_ANSWER_ENVIRONMENT = {
  WEBSHELL_CONSOLE: '1',
  QT_LOGGING_RULES: 'qt.webengine.webchanneltransport.debug=true',
};

const isAnswer = (line) =>
  line.includes('sending webchannel message') && line.includes('"type":1') && line.includes('\\"ok\\":');

// Answers a promise of the launch-relative time of the first answer, in ms.
export function firstAnswerOf(launch, { timeoutMs = 60000 } = {}) {
  return new Promise((resolve, reject) => {
    let pending = '';
    const timer = setTimeout(() => reject(new Error('no answer was sent to the page')), timeoutMs);
    const onData = (chunk) => {
      const at = launch.clock();
      pending += chunk;
      const lines = pending.split('\n');
      pending = lines.pop();
      if (lines.some(isAnswer)) {
        clearTimeout(timer);
        launch.proc.stderr.off('data', onData);
        resolve(at - launch.startedAt);
      }
    };
    launch.proc.stderr.setEncoding('utf8');
    launch.proc.stderr.on('data', onData);
    launch.proc.exited.then(() => reject(new Error('the program ended before it answered')));
  });
}

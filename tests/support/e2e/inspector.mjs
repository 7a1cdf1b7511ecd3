// The AppleScript that "Inspect daemon (live log)" hands to osascript for a
// data folder, written out in full from its parts: the shell lines that
// Terminal runs, and the two AppleScript lines around them.
const quote = (text) => `'${text.replaceAll("'", "'\\''")}'`;
const appleScriptEscape = (text) => text.replaceAll('\\', '\\\\').replaceAll('"', '\\"');

export function inspectorAppleScript(dataDir) {
  const pid = quote(`${dataDir}/daemon.pid`);
  const log = quote(`${dataDir}/daemon.log`);
  const sock = quote(`${dataDir}/control.sock`);
  const shown = quote(sock);
  const lines = [
    'clear',
    "echo '\u2500\u2500 Vantrel daemon inspector \u2500\u2500'",
    `echo 'PID:     '$(cat ${pid} 2>/dev/null || echo unknown)`,
    `echo 'Log:     '${log}`,
    `echo 'Ctrl:    '${sock}`,
    "echo ''",
    "echo 'Send a control command (in another window or after Ctrl+C):'",
    `echo "  echo '{\\"action\\":\\"status\\"}' | nc -U "${shown}`,
    `echo "  echo '{\\"action\\":\\"pause\\"}'  | nc -U "${shown}`,
    `echo "  echo '{\\"action\\":\\"resume\\"}' | nc -U "${shown}`,
    "echo ''",
    "echo 'Tailing log (Ctrl+C to stop tail; daemon keeps running)...'",
    `echo '${'\u2500'.repeat(58)}'`,
    `tail -n 100 -f ${log}`,
  ];
  return `tell application "Terminal" to do script "${appleScriptEscape(lines.join('; '))}"\n`
    + 'tell application "Terminal" to activate';
}

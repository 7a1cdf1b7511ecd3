#!/usr/bin/env bash
# The stand-in service's install script. It lays the stand-in daemon down
# where the real script puts the real one and starts it through its launcher:
#   ~/.vantrel/daemon.js          the daemon, run by node
#   ~/.local/bin/vantrel          the launcher ("--background" starts the daemon)
#   ~/.config/vantrel/connect_info.json
#   ~/Library/LaunchAgents/com.vantrel.daemon.plist
# The daemon itself writes ~/.vantrel/daemon.pid and listens on
# ~/.vantrel/control.sock. For the tests it also keeps records outside the
# data folder: install.record (the VANTREL_ variables it was given),
# launcher.calls, daemon.pids and daemon.requests.
# The service fills in the @…@ words when it serves the script.
set -euo pipefail

data="$HOME/.vantrel"
config="$HOME/.config/vantrel"
launcher="$HOME/.local/bin/vantrel"
mkdir -p "$data" "$config" "$(dirname "$launcher")" "$HOME/Library/LaunchAgents"
env | grep '^VANTREL_' | sort >"$HOME/install.record" || true

cat >"$data/daemon.js" <<'DAEMON_JS'
@DAEMON_JS@
DAEMON_JS

# Every control request is answered with a fresh connect URL.
cat >"$data/replies.json" <<'REPLIES'
[{"write": ["{\"result\":{\"ok\":true,\"url\":\"@FRESH_URL@\"}}\n"]}]
REPLIES

cat >"$launcher" <<'LAUNCHER'
#!/bin/sh
# Starts the daemon in the background and returns.
printf '%s skip_self_update=%s noninteractive=%s\n' "$*" "${VANTREL_SKIP_SELF_UPDATE:-}" \
  "${VANTREL_NONINTERACTIVE:-}" >>"$HOME/launcher.calls"
cd "$HOME/.vantrel" || exit 1
STANDIN_REPLIES="$HOME/.vantrel/replies.json" STANDIN_LOG="$HOME/daemon.requests" \
  nohup node "$HOME/.vantrel/daemon.js" </dev/null >>"$HOME/.vantrel/daemon.log" 2>&1 &
echo "$!" >>"$HOME/daemon.pids"
LAUNCHER
chmod 755 "$launcher"

connect_url='@CONNECT_URL@'
if [ -n "$connect_url" ]; then
  printf '{"agent":"%s","url":"%s"}\n' "${VANTREL_AGENT_NAME:-agent}" "$connect_url" >"$config/connect_info.json"
else
  printf '{"agent":"%s"}\n' "${VANTREL_AGENT_NAME:-agent}" >"$config/connect_info.json"
fi
printf '{"keys":[]}\n' >"$data/wallet.json"
printf '<plist version="1.0"><dict><key>Label</key><string>com.vantrel.daemon</string></dict></plist>\n' \
  >"$HOME/Library/LaunchAgents/com.vantrel.daemon.plist"

"$launcher" --background
echo "Vantrel daemon installed for ${VANTREL_PROVIDER:-the default provider}"

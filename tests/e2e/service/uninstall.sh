#!/usr/bin/env bash
# The stand-in service's uninstall script: removes what install.sh laid
# down, keeps ~/.vantrel (wallet and chats) when VANTREL_KEEP_DATA is 1, and
# stops the daemon last. It records how it was run in ~/uninstall.record: its
# VANTREL_ variables and the script path bash was given ("bash" when the
# script came on standard input).
set -euo pipefail

data="$HOME/.vantrel"
{ env | grep '^VANTREL_' | sort || true; echo "script=$0"; } >"$HOME/uninstall.record"
pid=$(cat "$data/daemon.pid" 2>/dev/null || true)

rm -f "$HOME/.local/bin/vantrel" "$HOME/Library/LaunchAgents/com.vantrel.daemon.plist"
rm -rf "$HOME/.config/vantrel"
if [ "${VANTREL_KEEP_DATA:-}" = 1 ]; then
  rm -f "$data/daemon.js" "$data/replies.json"
else
  rm -rf "$data"
fi
[ -z "$pid" ] || kill "$pid" 2>/dev/null || true
echo "Vantrel removed"

#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset default
cmake --build --preset default --target vantrel-desktop
# The web engine's sandbox cannot run as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
app_dir="$root/build/default/desktop/src/shell/app"
if [ "$(uname -s)" = Darwin ]; then
  exec "$app_dir/Vantrel.app/Contents/MacOS/Vantrel" "$@"
fi
exec "$app_dir/vantrel-desktop" "$@"

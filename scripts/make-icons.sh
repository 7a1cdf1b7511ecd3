#!/usr/bin/env bash
# Redraws the bundle icons in desktop/icons/ from their one design.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target make_icons
QT_QPA_PLATFORM=offscreen build/default/desktop/tools/make_icons desktop/icons

#!/usr/bin/env bash
# Installs the build into a staging prefix and checks what a Linux desktop
# needs of it: the program, a valid desktop entry that starts it, and the
# bundle icons as the icon theme's application icons.
set -euo pipefail
build=$1
source=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$stage/usr" >/dev/null

program=$stage/usr/bin/vantrel-desktop
[ -x "$program" ] || fail "no program at usr/bin/vantrel-desktop"

entry=$stage/usr/share/applications/com.vantrel.desktop.desktop
[ -f "$entry" ] || fail "no desktop entry at usr/share/applications/com.vantrel.desktop.desktop"
"${DESKTOP_FILE_VALIDATE:-desktop-file-validate}" "$entry" || fail "the desktop entry does not validate"

exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$stage/usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line names no installed program"
icon=$(sed -n 's/^Icon=//p' "$entry")

for pair in 32x32:32x32.png 128x128:128x128.png 256x256:128x128@2x.png; do
  size=${pair%%:*}
  installed=$stage/usr/share/icons/hicolor/$size/apps/$icon.png
  [ -f "$installed" ] || fail "no $size icon named $icon"
  cmp -s "$installed" "$source/desktop/icons/${pair#*:}" || fail "the $size icon is not ${pair#*:}"
done
echo "installed layout ok"

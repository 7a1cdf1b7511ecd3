#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the application's own
# sources, as a configured build compiles them: tidy.sh BUILD_DIR.
# The build is GCC's; clang reads the same commands without GCC's coroutine
# switch and is told that Asio may use the standard coroutines.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$build/compile_commands.json" "$work/compile_commands.json" "$root/desktop/" <<'PY'
import json, sys
source, target, desktop = sys.argv[1:]
commands = [dict(c, command=c['command'].replace(' -fcoroutines', ''))
            for c in json.load(open(source))
            if c['file'].startswith(desktop) and '_autogen' not in c['file']]
json.dump(commands, open(target, 'w'))
PY
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
"$tidy" -p "$work" -quiet -j "$(nproc)" \
  -extra-arg=-DASIO_HAS_CO_AWAIT=1 -extra-arg=-DASIO_HAS_STD_COROUTINE=1 \
  "^$root/desktop/"

#!/usr/bin/env bash
# Installs what is missing, checks the sources' formatting, builds everything
# and runs every test: the unit, window, page and end-to-end tests, then the
# non-GUI tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# and under ThreadSanitizer, then the fuzzers for a bounded time. On a Mac
# the window and end-to-end tests are not registered (they need X11, Xvfb
# and D-Bus), nor are the fuzzers built (Apple's clang has no libFuzzer).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cd "$root"
jobs=$(getconf _NPROCESSORS_ONLN)

preset=default
[ -z "${CI:-}" ] || preset=ci

cmake --preset "$preset"
cmake --build --preset "$preset" --target format-check
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" -L unit

cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs" -L unit

[ "$(uname -s)" != Darwin ] || exit 0
cmake --preset fuzz
# Only the fuzzers are built with clang; the rest of the tree is tested above.
cmake --build --preset fuzz -j "$jobs" --target acl_check_fuzzer json_text_fuzzer
ctest --test-dir build/fuzz -L fuzz --output-on-failure

#!/usr/bin/env bash
# Installs what building, running and testing Vantrel Desktop needs: Debian's
# packages on Linux, Homebrew's on a Mac. Safe to run again: it installs only
# the packages that are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The page and end-to-end tests drive a Chromium the system has; no browser
# is downloaded.
install_node_packages() {
  if [ -f "$root/package-lock.json" ]; then
    (cd "$root" && PUPPETEER_SKIP_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
}

if [ "$(uname -s)" = Darwin ]; then
  # Xcode's command-line tools bring the compiler, the SDK and the system's
  # libcurl; Homebrew the rest. Homebrew's curl is the real libcurl behind
  # the older-libcurl test's stand-in, not the application's.
  if ! command -v brew >/dev/null 2>&1; then
    echo "install-deps: Homebrew is needed on macOS (https://brew.sh)" >&2
    exit 1
  fi
  xcode-select -p >/dev/null 2>&1 || {
    echo "install-deps: run 'xcode-select --install' for the compiler and the SDK" >&2
    exit 1
  }
  formulae=(cmake ninja pkgconf clang-format qt asio nlohmann-json icu4c brotli openssl@3 googletest curl node)
  missing=()
  for f in "${formulae[@]}"; do
    brew list --formula "$f" >/dev/null 2>&1 || missing+=("$f")
  done
  if ((${#missing[@]})); then
    brew install "${missing[@]}"
  fi
  install_node_packages
  exit 0
fi

packages=(
  # toolchain
  cmake ninja-build g++ pkg-config clang-14 libclang-rt-14-dev lld-14 clang-format clang-tidy
  # libraries
  qt6-base-dev qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev
  libqt6webenginecore6-bin libasio-dev nlohmann-json3-dev libcurl4-openssl-dev
  libicu-dev libbrotli-dev libgtest-dev libgmock-dev libssl-dev
  # running the window and the tests
  xvfb xauth dbus dbus-x11 dunst trayer libnotify-bin x11-utils x11-apps xdotool libnss3-tools libx11-dev
  fonts-dejavu-core libglib2.0-bin openssl chromium procps bash
  # dunstctl, which the notification checks read dunst's history with, asks
  # dunst over busctl; a minimal system has busctl only with this package
  systemd
  # the status-bar tests: a stand-in StatusNotifierWatcher and its client, screenshots
  python3-dbus python3-gi imagemagick
  # the install test checks the desktop entry
  desktop-file-utils
)
# Node.js runs the page tests and the stand-in daemon; the machine may bring its own.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

install_node_packages

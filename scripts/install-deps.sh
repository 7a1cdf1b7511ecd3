#!/usr/bin/env bash
# Installs what building, running and testing Vantrel Desktop needs on Debian.
# Safe to run again: it installs only the packages that are missing.
set -euo pipefail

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

# The page and end-to-end tests drive Debian's Chromium; no browser is downloaded.
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -f "$root/package-lock.json" ]; then
  (cd "$root" && PUPPETEER_SKIP_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Wordlark
# needs. Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins libgl-dev
  libespeak-ng-dev espeak-ng-data
  libx11-dev libxtst-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth openbox x11-utils xdotool
  pulseaudio pulseaudio-utils libpulse-dev
  fonts-wqy-microhei fonts-dejavu-core qt6-translations-l10n
)

# Building and checking the Debian package.
packages+=(dpkg-dev fakeroot file gzip lintian desktop-file-utils appstream)

# The Windows build and its tests: mingw-w64 (posix threads), 64-bit Wine,
# the locale sources for Wine's code pages and GoogleTest's sources (built
# for Windows).
packages+=(
  g++-mingw-w64-x86-64-posix wine64 wine locales googletest
)
# The Windows package (scripts/windows-package.sh, by hand): Qt's build tool,
# the source package's unpacking and the zip.
packages+=(ninja-build xz-utils zip unzip)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: missing packages need root (run as root or with sudo)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

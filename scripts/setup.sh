#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Wordlark
# needs. Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins libgl-dev
  libespeak-ng-dev espeak-ng-data flite1-dev
  libx11-dev libxtst-dev libsm-dev libice-dev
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
# The Windows package (scripts/windows-package.sh): Qt's build tool, the
# source package's unpacking, the zip and the installer (nsis, whose test
# runs with the Windows tests).
packages+=(ninja-build xz-utils zip unzip nsis)

# With --test-voices (the test command): RHVoice's English voices, the
# clearest measured, so that the speech tests cover them too. They are in
# Debian's non-free section: the program only suggests them and loads RHVoice
# at run time, so building and running never need them. Where they cannot be
# installed, their tests are skipped.
optional=()
if [[ ${1:-} == --test-voices ]]; then
  optional=(librhvoice5 rhvoice-english)
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# Adds the non-free component to the system's existing apt sources (deb822
# files and sources.list lines that carry main), without adding any source.
enable_non_free() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    sed -i -E '/^Components:/{/[[:space:]]non-free([[:space:]]|$)/!s/$/ non-free/}' "$f"
  done
  if [[ -f /etc/apt/sources.list ]]; then
    sed -i -E '/^deb(-src)?[[:space:]]/{/[[:space:]]non-free([[:space:]]|$)/!s/[[:space:]]main([[:space:]]|$)/ main non-free\1/}' \
      /etc/apt/sources.list
  fi
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
missing_optional=()
for p in "${optional[@]+"${optional[@]}"}"; do
  installed "$p" || missing_optional+=("$p")
done

if [[ $(id -u) -ne 0 ]] && ((${#missing[@]} == 0)); then
  missing_optional=()  # not worth failing for: their tests are skipped
fi
if ((${#missing[@]} + ${#missing_optional[@]})); then
  echo "setup: installing ${missing[*]} ${missing_optional[*]}" >&2
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: missing packages need root (run as root or with sudo)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  ((${#missing_optional[@]})) && enable_non_free
  apt-get update -qq
  if ((${#missing[@]})); then
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  if ((${#missing_optional[@]})); then
    apt-get install -y -qq --no-install-recommends "${missing_optional[@]}" >/dev/null ||
      echo "setup: RHVoice's English voices could not be installed; their tests are skipped" >&2
  fi
fi

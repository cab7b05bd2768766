#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build with all labels
# (unit, gui, x11, audio), the checks of the Debian package, the Windows
# build under Wine (and the Windows package with its installer when Qt for
# Windows is built), a short run of every fuzz target, then the
# address+undefined sanitizer build with all labels.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh --test-voices

run_preset() {
  echo "== build: $1" >&2
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  echo "== test: $1" >&2
  ctest --preset "$1" -j "$jobs" --timeout 600
}

run_preset default

# The Debian package, built with Debian's hardening flags: lintian without
# errors or hardening tags, desktop entry, AppStream.
echo "== package" >&2
JOBS=$jobs scripts/check-package.sh >/dev/null

# The plain layers and Win32 backends built for Windows, tested under Wine.
scripts/windows-test.sh

# The whole program for Windows (zip and installer) checked under Wine, when
# Qt for Windows is already built: building it takes about half an hour.
if scripts/windows-qt.sh --check >/dev/null; then
  echo "== windows package" >&2
  JOBS=$jobs scripts/windows-package.sh
  scripts/windows-package-test.sh
else
  echo "== windows package: skipped (no Qt for Windows cache; scripts/windows-qt.sh builds it)"
fi

echo "== fuzz: 20 s per target" >&2
scripts/fuzz.sh 20

run_preset asan

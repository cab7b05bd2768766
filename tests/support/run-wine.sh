#!/usr/bin/env bash
# Runs a Windows test program under 64-bit Wine. The caller (scripts/
# windows-test.sh) normally provides the prefix, a display and a running
# wineserver; alone, this uses the build folder's prefix.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
: "${WINEPREFIX:=$here/../../build/windows/wine}"
: "${WINEDEBUG:=-all}"
export WINEPREFIX WINEDEBUG
# No Mono or Gecko download prompts in a fresh prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine=$(command -v wine64 || true)
[[ -n $wine ]] || wine=/usr/lib/wine/wine64
exec "$wine" "$@"

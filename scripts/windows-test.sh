#!/usr/bin/env bash
# Builds the plain layers, the Win32 backends and the desktop algorithms for
# Windows (mingw-w64, preset "windows") and runs their tests under Wine:
# a private Wine prefix in the build folder (made once), one wineserver kept
# for the whole run (each test start would otherwise cost seconds), a virtual
# X display for the window tests and the two locales whose ANSI code pages
# (1252 and 936) the window tests run on.
set -euo pipefail
cd "$(dirname "$0")/.."
# The whole run on one virtual display without a window manager.
if [[ -z ${WORDLARK_WINDOWS_X:-} ]]; then
  WORDLARK_WINDOWS_X=1 WORDLARK_NO_WM=1 exec tests/support/run-x11.sh "$PWD/scripts/windows-test.sh" "$@"
fi
jobs=$(nproc)
build=$PWD/build/windows

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
echo "== build: windows" >&2
cmake --preset windows "${launcher[@]}" >/dev/null
cmake --build --preset windows -j "$jobs"

export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH=$build/locale
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

mkdir -p "$LOCPATH"
for locale in en_US zh_CN; do
  [[ -d $LOCPATH/$locale.UTF-8 ]] || localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8"
done

trap '"$wineserver" -k 2>/dev/null || true' EXIT

"$wineserver" -p || true  # already running for this prefix: keep it
# The prefix's first start takes about half a minute. Its services keep
# running with the server; started here, they hold no pipe of ctest's.
echo "== wine: prefix $WINEPREFIX" >&2
"$wine" wineboot -i </dev/null >/dev/null 2>&1

echo "== test: windows" >&2
ctest --preset windows -j "$jobs" --timeout 300

#!/usr/bin/env bash
# Sets up, builds and starts the word bar on the shipped default word book;
# builds the word book tool (wordbook) too. Without a display it starts the
# bar on a virtual display for a few seconds and writes a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target wordlark wordlark_data wordbook >&2

bin=build/default/bin/wordlark

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # A new file each run, so an earlier run's picture is never taken for this one's.
  shot=$(mktemp --tmpdir wordlark-bar-XXXXXX.png)
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "Starting the word bar on a virtual display for 8 seconds instead." >&2
  tests/support/run-x11.sh scripts/screenshot-run.sh "$bin" "$shot" 8 >/dev/null ||
    { rm -f "$shot"; exit 1; }
  echo "Screenshot of the virtual screen with the word bar playing the default word book:"
  echo "$shot"
  exit 0
fi

# Always-on-top, absolute positions and other windows' titles need X11:
# under Wayland run through XWayland unless a platform was chosen.
if [[ -n "${WAYLAND_DISPLAY:-}" && -n "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  export QT_QPA_PLATFORM=xcb
fi
exec "$bin"

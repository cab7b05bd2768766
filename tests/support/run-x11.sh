#!/usr/bin/env bash
# Runs a command on a fresh virtual X display with a window manager:
#   run-x11.sh COMMAND [ARGS...]
# WORDLARK_SCREEN sets the screen (default 1280x800x24).
# Starts Xvfb on a free display and openbox on it, exports DISPLAY,
# runs the command and tears both down. The command's exit code is returned.
set -uo pipefail

# Xvfb picks a free display itself and writes its number to a file once it
# listens, so runs started at the same time never share a display. With
# -noreset the server does not restart when its last client leaves (there is
# no window manager holding a connection with WORDLARK_NO_WM=1).
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${WORDLARK_SCREEN:-1280x800x24}" -nolisten tcp -noreset 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

for _ in $(seq 200); do
  [[ -s $tmp/display ]] && break
  sleep 0.05
done
[[ -s $tmp/display ]] || { echo "run-x11: Xvfb did not start" >&2; exit 1; }
display=":$(head -n1 "$tmp/display")"

export DISPLAY=$display

if [[ ${WORDLARK_NO_WM:-0} != 1 ]]; then
  # openbox runs the startup command once it manages the screen; map
  # requests made before that could be dropped.
  openbox --sm-disable --startup "touch $tmp/wm-ready" >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 200); do
    [[ -e $tmp/wm-ready ]] && break
    sleep 0.05
  done
fi

unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# The desktop's own session bus and session manager stay out of the tests
# (a test that needs a session manager starts its own).
export DBUS_SESSION_BUS_ADDRESS=unix:path=$tmp/no-session-bus
unset SESSION_MANAGER
"$@"

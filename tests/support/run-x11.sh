#!/usr/bin/env bash
# Runs a command on a fresh virtual X display with a window manager:
#   run-x11.sh COMMAND [ARGS...]
# Starts Xvfb on a free display number and openbox on it, exports DISPLAY,
# runs the command and tears both down. The command's exit code is returned.
set -uo pipefail

display=""
for n in $(seq 90 190); do
  if [[ ! -e /tmp/.X${n}-lock && ! -e /tmp/.X11-unix/X${n} ]]; then
    display=":$n"; break
  fi
done
[[ -n $display ]] || { echo "run-x11: no free display" >&2; exit 1; }

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

export DISPLAY=$display
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done
xdpyinfo >/dev/null 2>&1 || { echo "run-x11: Xvfb did not start" >&2; exit 1; }

if [[ ${WORDLARK_NO_WM:-0} != 1 ]]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # Wait until the window manager owns the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi

unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$@"

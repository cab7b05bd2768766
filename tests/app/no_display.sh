#!/bin/sh
# The bar started where there is no X display at all: one clear message and
# exit status 1, not the toolkit's abort. Usage: no_display.sh <wordlark>
bin="$1"
fail=0
check() {  # what, then the env arguments
    what="$1"
    shift
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$bin" 2>&1)
    rc=$?
    if [ "$rc" -ne 1 ] || ! printf '%s\n' "$out" | grep -q "needs X11 or XWayland"; then
        echo "FAIL ($what): exit status $rc, output:"
        printf '%s\n' "$out"
        fail=1
    fi
}
check "no display"
check "Wayland without XWayland" WAYLAND_DISPLAY=wayland-0
check "xcb chosen" QT_QPA_PLATFORM=xcb
check "Wayland asked by the environment" WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland
check "Wayland before xcb" QT_QPA_PLATFORM="wayland;xcb"
check "empty DISPLAY" DISPLAY=
check "a display nobody serves" DISPLAY=:4711
exit $fail

#!/usr/bin/env bash
# The real bar on a portable data folder that turns read-only while it runs:
#   readonly_exit_e2e.sh WORDLARK
# "退  出" shows one box naming config.ini, and once it is closed the
# program ends with status 0; config.ini keeps its old bytes. Root makes the
# folder read-only with a read-only tmpfs (root writes through file modes),
# everybody else with its mode.
set -uo pipefail
bin=$1

source "$(dirname "$0")/e2e_lib.sh"
start_sound_server

cp "$bin" "$work/wordlark"
mkdir "$work/data"
mounted=""
if [[ $(id -u) -eq 0 ]]; then
  mount -t tmpfs -o size=1m,mode=0755 tmpfs "$work/data" || { echo "SKIP: cannot mount"; exit 0; }
  mounted=1
fi
unmount() { [[ -n $mounted ]] && umount -l "$work/data"; chmod u+w "$work/data" 2>/dev/null; }
trap 'unmount; cleanup' EXIT

printf 'go[g2u]v. \xc8\xa5\r\nsee[si:]v. \xbf\xb4\r\n' > "$work/data/gre.dst"
printf '[DictDB]\r\nPlaySpeed=400\r\nDBIndex=1\r\n' > "$work/data/config.ini"
old=$(sha256sum < "$work/data/config.ini")

"$work/wordlark" &
pid=$!
pids+=("$pid")
bar=""
for _ in $(seq 200); do
  for w in $(xdotool search --classname '^wordlark$' 2>/dev/null); do
    xprop -id "$w" _WORDLARK_INDEX 2>/dev/null | grep -q '=' && bar=$w
  done
  [[ -n $bar ]] && break
  sleep 0.05
done
[[ -n $bar ]] || fail "the bar did not start playing"

if [[ -n $mounted ]]; then
  mount -o remount,ro "$work/data" || fail "cannot remount read-only"
else
  chmod a-w "$work/data"
fi

boxes() { xdotool search --onlyvisible --name '^提示$' 2>/dev/null | wc -l; }
[[ $(boxes) -eq 0 ]] || fail "a box is open before the exit"
eval "$(xdotool getwindowgeometry --shell "$bar")"
xdotool mousemove --sync $((X + WIDTH - 30)) $((Y + 13)) click 3
sleep 0.8
xdotool mousemove --sync 1200 780
xdotool key Up
sleep 0.3
xdotool key Return
for _ in $(seq 100); do [[ $(boxes) -ge 1 ]] && break; sleep 0.05; done
[[ $(boxes) -eq 1 ]] || fail "expected one box after the exit, saw $(boxes)"
kill -0 "$pid" 2>/dev/null || fail "the program ended before the box was closed"
box=$(xdotool search --onlyvisible --name '^提示$' | head -1)
xdotool windowactivate --sync "$box" 2>/dev/null
xdotool key Return
wait_end "$pid" "the program did not end after the box"
[[ $rc -eq 0 ]] || fail "exit status $rc"
[[ $(sha256sum < "$work/data/config.ini") == "$old" ]] || fail "config.ini changed"
[[ $(ls -A "$work/data" | wc -l) -eq 2 ]] || fail "files left in the data folder: $(ls -A "$work/data")"
echo "PASS"

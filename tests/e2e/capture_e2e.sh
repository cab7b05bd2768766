#!/usr/bin/env bash
# End-to-end run of screen word capture on the current X display:
#   capture_e2e.sh WORDLARK SCREENSHOT_TOOL
# The program runs without a sound server (so start-up shows its message
# boxes first), with the capture dictionary and library built beside it
# and the capture trigger on; the player is slow enough not to step during
# the test. A word double-clicked in an ordinary X program (xmessage) becomes
# the PRIMARY selection; the bar must then show it: its word area looks
# different on screen from the start-up captions, and the bar widens for the
# longer meaning.
set -uo pipefail
bin=$1 shot_tool=$2

source "$(dirname "$0")/e2e_lib.sh"

data=$(dirname "$bin")/data
cp "$bin" "$work/wordlark"
mkdir "$work/data"
for f in english.dat chinese.dat nhw32.so; do
  cp "$data/$f" "$work/data/" || fail "no $f beside the program"
done
printf '%s\r\n' "ability[2'bilEti]n. 能力" | iconv -f UTF-8 -t GBK > "$work/data/gre.dst"
printf '[DictDB]\r\nPlaySpeed=600000\r\nScreenCapture=1\r\n' > "$work/data/config.ini"

xmessage -title Reader -geometry +100+300 "hello abandon world" &
pids+=($!)
reader=""
deadline=$((SECONDS + 60))
while [[ $SECONDS -lt $deadline ]]; do
  reader=$(xdotool search --onlyvisible --name '^Reader$' 2>/dev/null | head -1)
  [[ -n $reader ]] && break
  sleep 0.05
done
[[ -n $reader ]] || fail "xmessage did not appear"

# No sound server: start-up shows its message boxes before the bar, each
# closed with Return as it comes.
PULSE_SERVER=unix:$work/no-sound-server "$work/wordlark" &
pids+=($!)
bar=""
deadline=$((SECONDS + 90))
while [[ -z $bar && $SECONDS -lt $deadline ]]; do
  # The bar: the program's 26 pixels high window (a box may carry its title).
  for w in $(xdotool search --onlyvisible --classname '^wordlark$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
    [[ ${HEIGHT:-0} -eq 26 ]] && bar=$w
  done
  [[ -n $bar ]] && break
  box=$(xdotool search --onlyvisible --classname '^wordlark$' 2>/dev/null | head -1)
  if [[ -n $box ]]; then
    xdotool windowactivate "$box" 2>/dev/null
    sleep 0.2
    xdotool key Return
  fi
  sleep 0.3
done
[[ -n $bar ]] || fail "the bar did not appear"

# The word area of the bar (right of the icon) as it is on screen.
shoot_words() {  # FILE
  eval "$(xdotool getwindowgeometry --shell "$bar")"
  "$shot_tool" "$1" $((X + 36)) "$Y" 200 25 || fail "no screenshot"
}
# The start-up captions: painted (unlike an empty stretch of the desktop) and
# the same in two grabs in a row.
"$shot_tool" "$work/empty.png" 900 700 200 25 || fail "no screenshot"
shoot_words "$work/before.png"
painted=no
deadline=$((SECONDS + 60))
while [[ $SECONDS -lt $deadline ]]; do
  sleep 0.2
  shoot_words "$work/again.png"
  if cmp -s "$work/before.png" "$work/again.png" && ! cmp -s "$work/before.png" "$work/empty.png"; then
    painted=yes
    break
  fi
  mv "$work/again.png" "$work/before.png"
done
[[ $painted == yes ]] || fail "the bar was not painted"
eval "$(xdotool getwindowgeometry --shell "$bar")"
width_before=$WIDTH

# Double-click "abandon" in the reader (placed at +100+300, its text line
# 33 pixels below under the window manager's title bar), then move the
# pointer away.
xdotool mousemove --sync 185 333 click --repeat 2 --delay 80 1
sleep 0.3
xdotool mousemove --sync 600 600

changed=no
deadline=$((SECONDS + 60))
while [[ $SECONDS -lt $deadline ]]; do
  sleep 0.1
  shoot_words "$work/after.png"
  if ! cmp -s "$work/before.png" "$work/after.png"; then changed=yes; break; fi
done
eval "$(xdotool getwindowgeometry --shell "$bar")"
[[ $WIDTH -gt $width_before ]] || fail "the bar did not widen for the captured word ($WIDTH)"
[[ $changed == yes ]] || fail "the bar still shows its start-up captions after the capture"
echo "captured: the bar is $width_before -> $WIDTH pixels wide and shows the new word"
echo "PASS"

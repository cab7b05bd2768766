#!/usr/bin/env bash
# End-to-end run of the word bar on the current X display:
#   bar_e2e.sh WORDLARK SCREENSHOT_TOOL SHOT.png
# The program is copied next to its own temporary data folder. The bar
# publishes the index of the word on show in the X property _WORDLARK_INDEX
# of its window; the test follows the player through it and drives the
# command menu with the pointer and the keyboard (xdotool).
set -uo pipefail
bin=$1 shot_tool=$2 shot=$3

source "$(dirname "$0")/e2e_lib.sh"
start_sound_server

cp "$bin" "$work/wordlark"
mkdir "$work/data"
gbk() { iconv -f UTF-8 -t GBK; }
printf '%s\r\n' \
  "abandon['9b9nd2n]vt. 放弃；抛弃" \
  "ability[2'bilEti]n. 能力；才能" \
  "able['eibl]a. 能够的；有能力的" \
  "abroad[2'br3:d]ad. 到国外；在国外" \
  "absence['9bs2ns]n. 缺席；缺乏" \
  "think[5iNk]v. 想；认为；思考" \
  "measure['me7E]n. 措施；尺寸" \
  "the[8E]art. 这个；那个" \
  "shoe[6u:]n. 鞋" \
  "bird[b4:d]n. 鸟" | gbk > "$work/data/gre.dst" || fail "cannot write the word book"
printf '[DictDB]\r\nPlaySpeed=400\r\n' > "$work/data/config.ini"

# Prints the distinct indexes shown, in order, until n have been seen.
watch_indexes() {
  local w=$1 n=$2 last="" seen=0
  for _ in $(seq 400); do
    local i; i=$(index_of "$w")
    if [[ -n $i && $i != "$last" ]]; then echo "$i"; last=$i; seen=$((seen + 1)); fi
    [[ $seen -ge $n ]] && return 0
    sleep 0.02
  done
  return 1
}

# 1. Start; the words come in book order from word 2 (no settings: the stored index is 1).
# The environment asks Qt for Wayland, as a Wayland desktop does: the bar
# chooses X11 itself.
QT_QPA_PLATFORM=wayland "$work/wordlark" &
first=$!
pids+=("$first")
bar=$(find_bar) || fail "the bar window did not appear on X11 (or plays nothing)"
mapfile -t shown < <(watch_indexes "$bar" 6)
[[ ${#shown[@]} -eq 6 ]] || fail "fewer than 6 words were played: ${shown[*]}"
expect=${shown[0]}
for i in "${shown[@]}"; do
  [[ $i -eq $expect ]] || fail "words out of order: ${shown[*]}"
  expect=$(((expect + 1) % 10))
done
echo "played in order: ${shown[*]}"

"$shot_tool" "$shot" || fail "no screenshot"
echo "screenshot: $shot"

# No taskbar button; kept on top.
state=$(xprop -id "$bar" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_ABOVE* ]] ||
  fail "bar window state: $state"

# The bar sits at the top edge, (screen width - 261 - 55) / 2 from the left,
# and keeps that left edge while its width follows the words.
screen_w=$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x.*/\1/p')
eval "$(xdotool getwindowgeometry --shell "$bar")"
[[ $X -eq $(((screen_w - 261 - 55) / 2)) && $Y -eq 0 ]] ||
  fail "the bar is at $X,$Y on a $screen_w pixels wide screen"

# Dragging the icon moves the bar; within 20 pixels of the left edge it snaps.
xdotool mousemove --sync $((X + 15)) 12 mousedown 1
xdotool mousemove --sync $((X + 115)) 112 mousemove --sync $((X + 215)) 212
xdotool mouseup 1
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$bar")"
[[ $Y -eq 200 ]] || fail "dragging did not move the bar down by 200: $X,$Y"
xdotool mousemove --sync $((X + 15)) $((Y + 12)) mousedown 1
xdotool mousemove --sync 100 $((Y + 12)) mousemove --sync 29 $((Y + 12))
xdotool mouseup 1
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$bar")"
[[ $X -eq 0 && $Y -eq 200 ]] || fail "the bar did not snap to the left edge: $X,$Y"
echo "dragged to $X,$Y"

# 2. A second copy ends at once and leaves the first alone, also with another
# runtime folder or none: the lock belongs to the display.
mkdir -m 700 "$work/other-run"
for env in "" "XDG_RUNTIME_DIR=$work/other-run" "-u XDG_RUNTIME_DIR"; do
  # shellcheck disable=SC2086
  timeout 10 env $env "$work/wordlark"
  rc=$?
  [[ $rc -eq 0 ]] || fail "the second copy (env $env) did not end at once (status $rc)"
done
kill -0 "$first" 2>/dev/null || fail "the first copy ended"

# A second start brings the running bar to the front: active again when
# another window has the focus, mapped again (where it was) when minimized.
bar_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$bar" ]]; }
bar_mapped() { xwininfo -id "$bar" | grep -q 'Map State: IsViewable'; }
wait_until() { for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done; return 1; }
second_start() {
  timeout 10 "$work/wordlark"
  rc=$?
  [[ $rc -eq 0 ]] || fail "the second copy ($1) did not end at once (status $rc)"
}
xmessage -name wordlark-cover -geometry +0+180 "another window" &
pids+=($!)
cover=$(wait_until xdotool search --classname '^wordlark-cover$' | head -n1)
[[ -n $cover ]] || fail "the covering window did not appear"
xdotool windowactivate --sync "$cover" || fail "the covering window could not be activated"
bar_active && fail "the bar is still active under the covering window"
second_start "bar behind another window"
wait_until bar_active || fail "a second start did not activate the bar"
eval "$(xdotool getwindowgeometry --shell "$bar")"
before="$X,$Y"
xdotool windowminimize --sync "$bar" || fail "the bar could not be minimized"
second_start "bar minimized"
wait_until bar_mapped || fail "a second start did not show the minimized bar again"
wait_until bar_active || fail "a second start did not activate the shown bar"
eval "$(xdotool getwindowgeometry --shell "$bar")"
[[ "$X,$Y" == "$before" ]] || fail "the bar came back at $X,$Y instead of $before"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING)
[[ ${stacking##* } == "$(printf '0x%x' "$bar")" ]] || fail "the bar is not on top: $stacking"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
echo "brought to the front by a second start"

# 3. Pause through the menu: 播放选项 (third item) > 暂停播放 (its first item).
open_menu "$bar"
menus=$(visible_windows)
xdotool key Down Down Down Right
wait_more_windows "$menus" || fail "the submenu 播放选项 did not open"
xdotool key Return
sleep 1
paused=$(index_of "$bar")
sleep 1.2
[[ $(index_of "$bar") == "$paused" ]] || fail "the pause item did not stop playing"
echo "paused at $paused"

# 4. Exit through the menu's last item "退  出": writes config.ini, ends the run.
open_menu "$bar"
xdotool key Up
sleep 0.3
xdotool key Return
wait_end "$first" "the exit command did not end the program"
[[ $rc -eq 0 ]] || fail "exit status $rc"
ini=$(tr -d '\r' < "$work/data/config.ini")
grep -qx "DBIndex=$paused" <<<"$ini" || fail "config.ini does not hold DBIndex=$paused: $ini"
grep -qx "DbName=gre" <<<"$ini" || fail "config.ini misses DbName: $ini"
grep -qx "PlaySpeed=400" <<<"$ini" || fail "config.ini misses PlaySpeed: $ini"
echo "saved index $paused"

# 5. The next start resumes after the saved word. A longer interval keeps
# that word on show while a busy machine finds the new bar.
sed -i 's/^PlaySpeed=400/PlaySpeed=2000/' "$work/data/config.ini"
"$work/wordlark" &
second=$!
pids+=("$second")
bar=$(find_bar) || fail "the bar did not come back"
mapfile -t again < <(watch_indexes "$bar" 1)
[[ ${again[0]:-} -eq $(((paused + 1) % 10)) ]] ||
  fail "resumed at ${again[0]:-nothing}, expected $(((paused + 1) % 10))"
echo "resumed at ${again[0]}"
kill "$second"
echo "PASS"

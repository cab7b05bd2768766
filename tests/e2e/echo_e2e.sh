#!/usr/bin/env bash
# End-to-end run of the title echo and the pop-up blocker switch on the
# current X display:  echo_e2e.sh WORDLARK
# Two ordinary X programs (xmessage) stand for the windows a learner works in.
# While the bar plays, the active one's title carries "word          meaning"
# in front of its own title; when the other becomes active, the first gets
# its own title back.
set -uo pipefail
bin=$1

source "$(dirname "$0")/e2e_lib.sh"
start_sound_server

cp "$bin" "$work/wordlark"
mkdir "$work/data"
printf '%s\r\n' \
  "abandon['9b9nd2n]v. 放弃；抛弃" \
  "ability[2'bil2ti]n. 能力；才能" \
  "absence['9bs2ns]n. 缺席；缺乏" | iconv -f UTF-8 -t GBK > "$work/data/gre.dst"
printf '[DictDB]\r\nPlaySpeed=300\r\n' > "$work/data/config.ini"

wait_window() {  # wait_window TITLE -> window id
  for _ in $(seq 200); do
    w=$(xdotool search --name "^$1\$" 2>/dev/null | head -n1)
    [[ -n $w ]] && { echo "$w"; return 0; }
    sleep 0.05
  done
  return 1
}
activate() {
  for _ in $(seq 20); do
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]] && return 0
    sleep 0.2
  done
  return 1
}
# wait_title WINDOW PATTERN: until the window's title matches the glob.
wait_title() {
  for _ in $(seq 200); do
    # shellcheck disable=SC2053
    [[ $(title_of "$1") == $2 ]] && return 0
    sleep 0.05
  done
  echo "title of $1 is \"$(title_of "$1")\"" >&2
  return 1
}

xmessage -title Notes -geometry +100+300 "a window the learner works in" &
pids+=($!)
xmessage -title Mail -geometry +600+300 "another window" &
pids+=($!)
notes=$(wait_window Notes) || fail "the Notes window did not appear"
mail=$(wait_window Mail) || fail "the Mail window did not appear"

"$work/wordlark" &
pids+=($!)

activate "$notes" || fail "cannot activate Notes"
words='@(abandon          v. 放弃；抛弃|ability          n. 能力；才能|absence          n. 缺席；缺乏)'
shopt -s extglob
wait_title "$notes" "$words-----Notes" || fail "Notes does not carry the echo"
echo "Notes: $(title_of "$notes")"

activate "$mail" || fail "cannot activate Mail"
wait_title "$mail" "$words-----Mail" || fail "Mail does not carry the echo"
wait_title "$notes" "Notes" || fail "Notes did not get its own title back"
echo "Mail: $(title_of "$mail"); Notes: $(title_of "$notes")"
echo "PASS"

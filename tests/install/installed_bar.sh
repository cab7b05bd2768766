#!/usr/bin/env bash
# The installed bar, run by a learner with a fresh HOME on the current X
# display:   installed_bar.sh BIN_DIR SHARED_DIR
# It plays the shipped default book; "退  出" writes the settings under
# HOME/.config; a list converted in the converter window lands in the
# learner's folder by default and, chosen as the book, is played from the
# catalogue. The bar's window carries _WORDLARK_INDEX (the word on show);
# the title echo into an ordinary X window (xmessage) shows which word it is.
set -uo pipefail
bin=$1 shared=$2

source "$(dirname "$0")/e2e_lib.sh"
start_sound_server
config=$HOME/.config/wordlark/config.ini
learner=$HOME/.local/share/wordlark
# Neither HOME nor the prefix: a dialog falling back to the working folder shows.
cd "$work" || fail "no work folder"

# wait_new_index WINDOW N: until the bar has shown N different words.
wait_new_index() {
  local last="" seen=0
  for _ in $(seq 400); do
    local i; i=$(index_of "$1")
    [[ -n $i && $i != "$last" ]] && { last=$i; seen=$((seen + 1)); }
    [[ $seen -ge $2 ]] && return 0
    sleep 0.02
  done
  return 1
}
wait_window() {  # wait_window TITLE -> window id
  for _ in $(seq 200); do
    w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [[ -n $w ]] && { echo "$w"; return 0; }
    sleep 0.05
  done
  return 1
}
start_bar() {
  "$@" &
  bar_pid=$!
  pids+=("$bar_pid")
  bar=$(find_bar) || fail "the installed bar did not appear (or plays nothing)"
}
exit_bar() {  # the menu's last item "退  出"
  open_menu "$bar"
  xdotool key Up
  sleep 0.3
  xdotool key Return
  for _ in $(seq 200); do kill -0 "$bar_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$bar_pid" 2>/dev/null && fail "\"退  出\" did not end the program"
  wait "$bar_pid" || fail "the program ended with status $?"
}
# shows_book DIR BOOK: the word the bar echoes into the Notes window's title
# is the word at the bar's index in BOOK of DIR (sets shown to it).
shows_book() {
  local rows i t
  rows=$("$bin/wordbook" show "$1" "$2" | cut -f1,2) || return 1
  for _ in $(seq 20); do xdotool windowactivate --sync "$notes" >/dev/null 2>&1 && break; sleep 0.2; done
  for _ in $(seq 100); do
    i=$(index_of "$bar") t=$(title_of "$notes")
    # Index and title read while the same word is on show.
    if [[ -n $i && $t == *"          "*-----Notes && $(index_of "$bar") == "$i" ]]; then
      shown=${t%%          *}
      grep -qxF -- "$((i + 1))"$'\t'"$shown" <<<"$rows" && return 0
    fi
    sleep 0.1
  done
  echo "the bar shows index ${i:-none}, the title is \"${t:-}\"" >&2
  return 1
}

xmessage -title Notes -geometry +100+300 "a window the learner works in" &
pids+=($!)
notes=$(wait_window Notes) || fail "the Notes window did not appear"

# 1. A fresh learner starts the desktop entry's command: the shipped default
#    book plays, in a window the entry claims by its class.
entry=$(dirname "$shared")/applications/wordlark.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ -n $exec_line ]] || fail "no Exec line in $entry"
# shellcheck disable=SC2086  # the Exec line is a command with arguments
PATH=$bin:$PATH start_bar $exec_line
wm_class=$(xprop -id "$bar" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"$/\2/p')
grep -qx "StartupWMClass=$wm_class" "$entry" ||
  fail "the bar's window class \"$wm_class\" is not the entry's $(grep StartupWMClass "$entry")"
wait_new_index "$bar" 3 || fail "the bar does not move on"
shows_book "$shared" gre || fail "the bar does not show the shipped default book"
echo "plays the shipped book: $shown"

# 2. "退  出" writes the settings under HOME.
exit_bar
[[ -f $config ]] || fail "no $config after the exit command"
grep -qx "DbName=gre" < <(tr -d '\r' < "$config") || fail "config.ini misses DbName=gre: $(cat "$config")"
echo "settings written: $config"

# 3. The converter window: a KM list from the shipped samples, saved under
#    a bare name into the folder the save dialog offers.
start_bar "$bin/wordlark"
open_menu "$bar"
menus=$(visible_windows)
xdotool key Down Down Down Down Down Right   # 词库设置
wait_more_windows "$menus" || fail "the submenu 词库设置 did not open"
xdotool key Down Return                     # 转换词库
converter=$(wait_window 词库转换) || fail "the converter window did not open"
# The keyboard: the path field has the focus, Tab leads to 浏览, 转存, 关闭.
xdotool windowactivate --sync "$converter" key ctrl+a
xdotool type --delay 5 "$shared/samples/sample.km"
base=$(visible_windows)
xdotool key Tab Tab space                   # 转存
wait_more_windows "$base" || fail "the save dialog did not open"
sleep 0.5
xdotool type --delay 5 "Mylist"
xdotool key Return
done_box=$(wait_window 提示) || fail "no message after saving the converted list"
xdotool windowactivate --sync "$done_box" key Return
[[ -f $learner/Mylist.dst ]] ||
  fail "the converted list is not in the learner's folder: $(find "$HOME" "$work" -name 'Mylist*')"
echo "converted into $learner/Mylist.dst"
exit_bar

# 4. The converted list is in the catalogue: chosen by name (in other
#    capitals), the bar plays it.
sed -i 's/^DbName=.*/DbName=MYLIST\r/' "$config"
start_bar "$bin/wordlark"
wait_new_index "$bar" 2 || fail "the bar does not move on with the converted list"
shows_book "$learner" Mylist || fail "the bar does not show the converted list"
echo "plays the converted list: $shown"
exit_bar
echo "PASS"

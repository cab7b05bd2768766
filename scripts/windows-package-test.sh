#!/usr/bin/env bash
# Checks the Windows package (build/wordlark-windows-x64.zip, made by
# scripts/windows-package.sh) under Wine on a virtual X display with a
# window manager, as a learner would use it:
#  1. unzipped into a fresh folder, wordlark.exe starts on the shipped default
#     book and shows the bar; the time to the bar's window is printed;
#     a second copy ends at once;
#  2. it plays: the words echoed into the active window's title (Wine's
#     notepad) change and are words of that book; a screenshot of the screen
#     is kept (build/windows-package/wordlark-wine.png);
#  3. "退  出" from the command menu ends it and writes data/config.ini beside
#     the program;
#  4. wordbook.exe lists, shows, searches and plays the shipped books with
#     the same output as the Linux wordbook (build/default).
# Run by hand; not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
# The whole check on one virtual display with a window manager.
if [[ -z ${WORDLARK_PACKAGE_X:-} ]]; then
  WORDLARK_PACKAGE_X=1 exec tests/support/run-x11.sh "$PWD/scripts/windows-package-test.sh" "$@"
fi
root=$PWD
zip=$root/build/wordlark-windows-x64.zip
[[ -f $zip ]] || { echo "no $zip: run scripts/windows-package.sh first" >&2; exit 1; }
cmake --build build/default --target wordbook screenshot >/dev/null

# The end-to-end helpers: fail, a work folder and processes (pids) cleaned
# up at exit, a private sound server (for Wine's PulseAudio driver), title_of.
# shellcheck source=../tests/e2e/e2e_lib.sh
source tests/e2e/e2e_lib.sh
export WINEPREFIX=$root/build/windows-package-wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
trap '"$wineserver" -k 2>/dev/null; cleanup' EXIT

# A Chinese Windows: ANSI code page 936 (GBK), from a locale built into the
# build folder as the Windows test step does.
export LOCPATH=$root/build/locale
[[ -d $LOCPATH/zh_CN.UTF-8 ]] || { mkdir -p "$LOCPATH"; localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"; }
export LANG=zh_CN.UTF-8

start_sound_server
shot() { QT_QPA_PLATFORM=xcb "$root/build/default/bin/screenshot" "$1" >/dev/null 2>&1 || true; }
# Waits for the bar (a short, wide window of wordlark.exe) and sets bar.
# Without a SAPI voice (Wine has none) the program says so in a box first;
# it is answered as a learner would, and the bar comes up without speech.
# first_window: when the program's first window showed.
wait_bar() {
  bar= first_window=
  local w boxes=0
  for _ in $(seq 900); do
    for w in $(xdotool search --onlyvisible --classname '^wordlark.exe$' 2>/dev/null); do
      [[ -n $first_window ]] || first_window=$(date +%s.%N)
      eval "$(xdotool getwindowgeometry --shell "$w")"
      ((HEIGHT < 40 && WIDTH > 100)) && { bar=$w; return 0; }
      if [[ $(xdotool getwindowname "$w" 2>/dev/null) == "提示" ]] && ((boxes < 5)); then
        shot build/windows-package/speech-box.png
        echo "message box 提示 (screen: build/windows-package/speech-box.png); answered with Return"
        boxes=$((boxes + 1))
        xdotool windowactivate --sync "$w" key Return 2>/dev/null || true
        sleep 0.5
      fi
    done
    sleep 0.02
  done
  shot build/windows-package/no-bar.png
  fail "no bar window (screen: build/windows-package/no-bar.png)"
}
# "退  出", the command menu's last item, then waits for process $1 to end.
exit_bar() {
  eval "$(xdotool getwindowgeometry --shell "$bar")"
  xdotool mousemove --sync $((X + WIDTH - 30)) $((Y + 13)) click 3
  sleep 1
  xdotool key Up
  sleep 0.3
  xdotool key Return
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  ! kill -0 "$1" 2>/dev/null || fail "the exit command did not end the program"
}
"$wineserver" -p 2>/dev/null || true
echo "== wine prefix $WINEPREFIX" >&2
"$wine" wineboot -i </dev/null >/dev/null 2>&1

mkdir -p build/windows-package
unzip -q "$zip" -d "$work"
app=$work/wordlark
[[ ! -e $app/data/config.ini ]] || fail "the package holds a config.ini"

# A window of the learner's, active, to receive the title echo.
"$wine" notepad >/dev/null 2>&1 &
pids+=($!)
note=
for _ in $(seq 400); do
  note=$(xdotool search --onlyvisible --classname '^notepad.exe$' 2>/dev/null | head -n1) && [[ -n $note ]] && break
  sleep 0.05
done
[[ -n $note ]] || fail "notepad did not start"
caption=$(title_of "$note")

# 1. Start-up, timed to the bar's window on screen.
start=$(date +%s.%N)
(cd "$app" && exec "$wine" ./wordlark.exe >/dev/null 2>"$work/wordlark.err") &
first=$!
pids+=("$first")
wait_bar
shown=$(date +%s.%N)
awk -v a="$start" -v f="$first_window" -v b="$shown" 'BEGIN {
  printf "start-up: %.2f s to the first window, %.2f s to the bar (message boxes included)\n", f - a, b - a }'
eval "$(xdotool getwindowgeometry --shell "$bar")"
echo "bar at $X,$Y size ${WIDTH}x$HEIGHT"
((Y == 0)) || fail "the bar is not at the top edge: $X,$Y"

# A second copy ends at once, without a window (the lock is a named mutex).
t0=$(date +%s)
(cd "$app" && timeout 30 "$wine" ./wordlark.exe >/dev/null 2>&1) || fail "the second copy did not end by itself"
echo "a second copy ended after $(($(date +%s) - t0)) s"
[[ $(xdotool search --onlyvisible --classname '^wordlark.exe$' 2>/dev/null | wc -l) -eq 1 ]] ||
  fail "the second copy left a window"

# 2. Plays: the active window's title carries the word on show.
xdotool windowactivate --sync "$note" 2>/dev/null || true
words=()
for _ in $(seq 150); do
  t=$(title_of "$note")
  if [[ $t == *"-----$caption" ]]; then
    w=${t%%-----*}
    w=${w%% *}
    [[ ${#words[@]} -eq 0 || ${words[-1]} != "$w" ]] && words+=("$w")
    [[ ${#words[@]} -ge 3 ]] && break
  fi
  sleep 0.1
done
[[ ${#words[@]} -ge 2 ]] || fail "no changing title echo (last title: $(title_of "$note"))"
echo "echoed: ${words[*]}"
iconv -f GB18030 -t UTF-8 "$app/data/gre.dst" | sed "s/\[.*//" >"$work/gre-words"
for w in "${words[@]}"; do grep -qxF -- "$w" "$work/gre-words" || fail "\"$w\" is not a word of gre"; done
shot build/windows-package/wordlark-wine.png
echo "screenshot: build/windows-package/wordlark-wine.png"

# A window opened and activated later: the bar stays above it.
"$wine" notepad >/dev/null 2>&1 &
pids+=($!)
other=
for _ in $(seq 400); do
  other=$(xdotool search --onlyvisible --classname '^notepad.exe$' 2>/dev/null | grep -vx "$note" | head -n1) &&
    [[ -n $other ]] && break
  sleep 0.05
done
[[ -n $other ]] || fail "the second notepad did not open"
xdotool windowactivate --sync "$other" 2>/dev/null || true
xdotool windowmove --sync "$other" 300 0 2>/dev/null || true
sleep 1
top=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{print $NF}')
[[ $((top)) -eq $bar ]] || fail "a later window covers the bar (top of the stack: $top)"
echo "a later, active window stays below the bar (state: $(xprop -id "$bar" _NET_WM_STATE | sed 's/.*= //'))"
shot build/windows-package/wordlark-wine-above.png

# 3. "退  出" writes the settings beside the program.
exit_bar "$first"
[[ -f $app/data/config.ini ]] || fail "no data/config.ini beside the program"
grep -q "DbName=gre" "$app/data/config.ini" || fail "config.ini: $(cat "$app/data/config.ini")"
echo "config.ini written: $(tr -d "\r" <"$app/data/config.ini" | tr "\n" " ")"

# Screen word capture, switched on in the settings: the word under the
# pointer in notepad's edit field is looked up and shown on the bar. Wine has
# no UI Automation, so the library reads the classic edit control. Shown in
# a screenshot (build/windows-package/wordlark-wine-capture.png).
printf 'ScreenCapture=true\r\n' >>"$app/data/config.ini"
xdotool windowactivate --sync "$note" 2>/dev/null || true
xdotool type --delay 20 "  world"
(cd "$app" && exec "$wine" ./wordlark.exe >/dev/null 2>&1) &
second=$!
pids+=("$second")
wait_bar
eval "$(xdotool getwindowgeometry --shell "$note")"
xdotool mousemove --sync $((X + 40)) $((Y + 60))
sleep 2.5
shot build/windows-package/wordlark-wine-capture.png
echo "capture: see build/windows-package/wordlark-wine-capture.png (the bar shows world and its meaning)"
exit_bar "$second"

# 4. wordbook.exe against the Linux wordbook on the same folder.
linux=$root/build/default/bin/wordbook
compare() {
  "$linux" "$@" >"$work/linux.out" 2>&1 || true
  (cd "$app" && "$wine" ./wordbook.exe "$@" >"$work/windows.out" 2>&1) || true
  cmp -s "$work/linux.out" "$work/windows.out" ||
    { diff "$work/linux.out" "$work/windows.out" | head -20 >&2; fail "wordbook $* differs"; }
  echo "wordbook $*: same output ($(wc -l <"$work/linux.out") lines)"
}
cd "$app"
compare list data
compare show data cet4
compare search data abandon
compare search data 放弃
compare play data gre --count 20 --index 5
compare play data cet4 --count 20 --random --range 3-9
echo "PASS"

#!/usr/bin/env bash
# Checks the Windows package (build/wordlark-windows-x64.zip, made by
# scripts/windows-package.sh) under Wine on a virtual X display with a
# window manager, as a learner would use it:
#  1. unzipped into a fresh folder, wordlark.exe starts on the shipped default
#     book and shows the bar; the time to the bar's window is printed;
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
root=$PWD
zip=$root/build/wordlark-windows-x64.zip
[[ -f $zip ]] || { echo "no $zip: run scripts/windows-package.sh first" >&2; exit 1; }
[[ -x build/default/bin/wordbook ]] || cmake --build build/default --target wordbook >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
pids=()
export WINEPREFIX=$root/build/windows-package-wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A Chinese Windows: ANSI code page 936 (GBK), from a locale built into the
# build folder as the Windows test step does.
export LOCPATH=$root/build/locale
[[ -d $LOCPATH/zh_CN.UTF-8 ]] || { mkdir -p "$LOCPATH"; localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"; }
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
"$wineserver" -p 2>/dev/null || true
echo "== wine prefix $WINEPREFIX" >&2
"$wine" wineboot -i </dev/null >/dev/null 2>&1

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
title_of() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
caption=$(title_of "$note")

# 1. Start-up, timed to the bar's window on screen.
start=$(date +%s.%N)
(cd "$app" && exec "$wine" ./wordlark.exe >/dev/null 2>"$work/wordlark.err") &
first=$!
pids+=("$first")
bar=
for _ in $(seq 600); do
  for w in $(xdotool search --onlyvisible --classname '^wordlark.exe$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    ((HEIGHT < 40 && WIDTH > 100)) && { bar=$w; break 2; }
  done
  sleep 0.02
done
[[ -n $bar ]] || { cat "$work/wordlark.err" >&2; fail "no bar window"; }
shown=$(date +%s.%N)
awk -v a="$start" -v b="$shown" 'BEGIN { printf "start-up: %.2f s to the bar on screen\n", b - a }'
eval "$(xdotool getwindowgeometry --shell "$bar")"
echo "bar at $X,$Y size ${WIDTH}x$HEIGHT"
((Y == 0)) || fail "the bar is not at the top edge: $X,$Y"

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
iconv -f GB18030 -t UTF-8 "$app/data/gre.dst" | cut -f1 >"$work/gre-words"
for w in "${words[@]}"; do grep -qxF -- "$w" "$work/gre-words" || fail "\"$w\" is not a word of gre"; done
mkdir -p build/windows-package
import -window root build/windows-package/wordlark-wine.png 2>/dev/null ||
  xwd -root -silent | convert xwd:- build/windows-package/wordlark-wine.png
echo "screenshot: build/windows-package/wordlark-wine.png"

# Another window opened later: does the bar stay above it?
"$wine" winecfg >/dev/null 2>&1 &
pids+=($!)
sleep 3
stack=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{for (i = 5; i <= NF; i++) print $i}')
top=$(tail -n1 <<<"$stack")
above=$(xprop -id "$bar" _NET_WM_STATE 2>/dev/null || true)
echo "bar state: ${above#*= }; top of the stack: $top (bar $(printf '0x%x' "$bar"))"
pkill -f winecfg.exe 2>/dev/null || true

# 3. "退  出", the command menu's last item.
eval "$(xdotool getwindowgeometry --shell "$bar")"
xdotool mousemove --sync $((X + WIDTH - 30)) $((Y + 13)) click 3
sleep 1
xdotool key Up
sleep 0.3
xdotool key Return
for _ in $(seq 200); do kill -0 "$first" 2>/dev/null || break; sleep 0.05; done
kill -0 "$first" 2>/dev/null && fail "the exit command did not end the program"
[[ -f $app/data/config.ini ]] || fail "no data/config.ini beside the program"
grep -q "DbName=gre" "$app/data/config.ini" || fail "config.ini: $(cat "$app/data/config.ini")"
echo "config.ini written: $(tr -d '\r' <"$app/data/config.ini" | grep -c =) keys"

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

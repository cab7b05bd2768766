#!/usr/bin/env bash
# Checks the Windows package (build/wordlark-windows-x64.zip and
# build/wordlark-setup-<version>.exe, made by scripts/windows-package.sh)
# under Wine on a virtual X display with a window manager, as a learner
# would use it:
#  1. unzipped into a fresh folder, wordlark.exe starts on the shipped default
#     book and shows the bar; the time to the bar's window is printed;
#     a second copy ends at once;
#  2. it plays: the words echoed into the active window's title (Wine's
#     notepad) change and are words of that book; a screenshot of the screen
#     is kept (build/windows-package/wordlark-wine.png);
#  3. "退  出" from the command menu ends it and writes data/config.ini beside
#     the program;
#  4. screen word capture: the word under the pointer in notepad shows on the
#     bar (its word as drawn, compared with the bar playing that word), and
#     nothing is captured over an empty place;
#  5. wordbook.exe lists, shows, searches and plays the shipped books with
#     the same output as the Linux wordbook (build/default);
#  6. the installer, run silently (/S) by an ordinary user (a system account
#     made for it when run as root) in a fresh Wine prefix: the program, its
#     data, the Start-menu shortcut and the uninstall key are there; the
#     shortcut starts the bar; "退  出" writes the settings under the user's
#     application-data folder and nothing beside the program; the settings
#     window's "开机自动启动" writes and removes the Run value (read back
#     with reg query); the silent uninstaller removes the program, the
#     shortcut and the key and keeps the learner's settings.
# The exit code is the verdict. Run by scripts/test.sh when Qt for Windows is
# built (scripts/windows-qt.sh --check), or by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
# The whole check on one virtual display with a window manager.
if [[ -z ${WORDLARK_PACKAGE_X:-} ]]; then
  WORDLARK_PACKAGE_X=1 exec tests/support/run-x11.sh "$PWD/scripts/windows-package-test.sh" "$@"
fi
root=$PWD
zip=$root/build/wordlark-windows-x64.zip
[[ -f $zip ]] || { echo "no $zip: run scripts/windows-package.sh first" >&2; exit 1; }
setups=("$root"/build/wordlark-setup-*.exe)
setup=${setups[-1]}
[[ -f $setup ]] || { echo "no build/wordlark-setup-*.exe: run scripts/windows-package.sh first" >&2; exit 1; }
cmake --build build/default --target wordbook screenshot >/dev/null

# The end-to-end helpers: fail, a work folder and processes (pids) cleaned
# up at exit, a private sound server (for Wine's PulseAudio driver), title_of.
# shellcheck source=../tests/e2e/e2e_lib.sh
source tests/e2e/e2e_lib.sh
export WINEPREFIX=$root/build/windows-package-wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# The installer's user and its folder (step 6), set up there.
user="" user_home=""
# Ends every Wine process and helper and removes the work folders; never
# changes the exit code, which is the verdict.
finish() {
  local rc=$?
  set +e
  [[ -n $user_home ]] && as_user "$wineserver" -k 2>/dev/null
  "$wineserver" -k 2>/dev/null
  cleanup
  [[ -n $user_home ]] && rm -rf "$user_home"
  exit "$rc"
}
trap finish EXIT

# A Chinese Windows: ANSI code page 936 (GBK), from a locale built into the
# build folder as the Windows test step does.
export LOCPATH=$root/build/locale
[[ -d $LOCPATH/zh_CN.UTF-8 ]] || { mkdir -p "$LOCPATH"; localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"; }
export LANG=zh_CN.UTF-8

start_sound_server
shot() { QT_QPA_PLATFORM=xcb "$root/build/default/bin/screenshot" "$1" >/dev/null 2>&1 || true; }
# Waits for the bar (a short, wide window of wordlark.exe) and sets bar.
# Without a SAPI voice (Wine has none) the program says so in a box first
# ("提示"), and without a sound device (the installer's user has no sound
# server) in another ("云帆记词"); each is answered as a learner would, and
# the bar comes up without speech.
# first_window: when the program's first window showed.
wait_bar() {
  bar="" first_window=""
  local w title boxes=0
  for _ in $(seq 900); do
    for w in $(xdotool search --onlyvisible --classname '^wordlark.exe$' 2>/dev/null); do
      [[ -n $first_window ]] || first_window=$(date +%s.%N)
      eval "$(xdotool getwindowgeometry --shell "$w")"
      ((HEIGHT < 40 && WIDTH > 100)) && { bar=$w; return 0; }
      title=$(xdotool getwindowname "$w" 2>/dev/null || true)
      if [[ $title == "提示" || $title == "云帆记词" ]] && ((boxes < 5)); then
        shot build/windows-package/speech-box.png
        echo "message box $title (screen: build/windows-package/speech-box.png); answered with Return"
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
# Opens the command menu at the bar's right end.
open_bar_menu() {
  eval "$(xdotool getwindowgeometry --shell "$bar")"
  xdotool mousemove --sync $((X + WIDTH - 30)) $((Y + 13)) click 3
  sleep 1
}
# "退  出", the command menu's last item, then waits for process $1 to end
# (no $1: for the program's windows to go, when it was started by another
# program).
exit_bar() {
  open_bar_menu
  xdotool key Up
  sleep 0.3
  xdotool key Return
  if [[ -n ${1:-} ]]; then
    for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
    ! kill -0 "$1" 2>/dev/null || fail "the exit command did not end the program"
  else
    for _ in $(seq 200); do
      [[ -z $(xdotool search --onlyvisible --classname '^wordlark.exe$' 2>/dev/null) ]] && break
      sleep 0.05
    done
    [[ -z $(xdotool search --onlyvisible --classname '^wordlark.exe$' 2>/dev/null) ]] ||
      fail "the exit command did not close the program's windows"
    sleep 1  # the settings are written before the windows go; the process ends after
  fi
}
# The start of the bar's word (30 pixels right of the icon) as drawn on
# screen, into PNG file $1; waits until it holds still (two equal grabs).
word_area() {
  grab_word "$1"
  for _ in $(seq 40); do
    sleep 0.3
    grab_word "$work/again.png"
    cmp -s "$1" "$work/again.png" && return 0
    mv "$work/again.png" "$1"
  done
  fail "the bar's word does not hold still"
}
grab_word() {
  eval "$(xdotool getwindowgeometry --shell "$bar")"
  QT_QPA_PLATFORM=xcb "$root/build/default/bin/screenshot" "$1" $((X + 36)) "$Y" 30 "$HEIGHT" \
    >/dev/null 2>&1 || fail "no screenshot of the bar"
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

# 4. Screen word capture. The bar's word is read off the screen: first the
# bar plays a one-word book "world" (the reference drawing of that word),
# then, with capture on and the player too slow to step, the pointer rests
# on an empty place of notepad (the bar must keep its start-up word) and on
# "world" in notepad's text (the bar must draw exactly the reference). Wine
# has no UI Automation, so the library reads the classic edit control.
printf '%s\r\n' "world[wE:ld]n. 世界" | iconv -f UTF-8 -t GBK >"$app/data/zzcapture.dst"
printf '[DictDB]\r\nDbName=zzcapture\r\nPlaySpeed=1000\r\n' >"$app/data/config.ini"
(cd "$app" && exec "$wine" ./wordlark.exe >/dev/null 2>&1) &
second=$!
pids+=("$second")
wait_bar
sleep 3  # past the first steps: the bar shows the book's word
word_area "$work/word-world.png"
exit_bar "$second"

printf '[DictDB]\r\nDbName=gre\r\nPlaySpeed=600000\r\nScreenCapture=1\r\n' >"$app/data/config.ini"
# Notepad below the bar, with "world" on its first lines.
xdotool windowactivate --sync "$note" 2>/dev/null || true
xdotool windowmove "$note" 100 200 2>/dev/null || true
xdotool windowsize "$note" 600 300 2>/dev/null || true
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 $'world\nworld\nworld\nworld'
(cd "$app" && exec "$wine" ./wordlark.exe >/dev/null 2>&1) &
third=$!
pids+=("$third")
wait_bar
sleep 1
word_area "$work/word-start.png"
! cmp -s "$work/word-start.png" "$work/word-world.png" || fail "the start-up word is drawn as world"
# The geometry xdotool gives for Wine's notepad starts at its edit field
# (below the menu bar): four lines of "world", 14 pixels each under Wine 8,
# from about 4 pixels in; (14, 40) lies on the third "world", (400, 40)
# right of all text. With a menu bar counted in (about 20 pixels more) the
# same point lies on the second line.
eval "$(xdotool getwindowgeometry --shell "$note")"
note_x=$X note_y=$Y
xdotool mousemove --sync $((note_x + 400)) $((note_y + 40))
sleep 2.5
word_area "$work/word-empty.png"
cmp -s "$work/word-empty.png" "$work/word-start.png" || {
  shot build/windows-package/wordlark-wine-capture-empty.png
  fail "the bar changed over an empty place (screen: build/windows-package/wordlark-wine-capture-empty.png)"
}
xdotool mousemove --sync $((note_x + 14)) $((note_y + 40))
sleep 2.5
word_area "$work/word-captured.png"
shot build/windows-package/wordlark-wine-capture.png
cmp -s "$work/word-captured.png" "$work/word-world.png" ||
  fail "the bar does not show the captured world (screen: build/windows-package/wordlark-wine-capture.png)"
echo "capture: the bar draws world as when it plays it; nothing over an empty place"
exit_bar "$third"
rm "$app/data/zzcapture.dst"

# 5. wordbook.exe against the Linux wordbook on the same folder.
linux=$root/build/default/bin/wordbook
compare() {
  "$linux" "$@" >"$work/linux.out" 2>&1 || true
  (cd "$app" && "$wine" ./wordbook.exe "$@" >"$work/windows.out" 2>&1) || true
  cmp -s "$work/linux.out" "$work/windows.out" ||
    { diff "$work/linux.out" "$work/windows.out" | head -20 >&2; fail "wordbook $* differs"; }
  echo "wordbook $*: same output ($(wc -l <"$work/linux.out") lines)"
}
(
  cd "$app"
  compare list data
  compare show data cet4
  compare search data abandon
  compare search data 放弃
  compare play data gre --count 20 --index 5
  compare play data cet4 --count 20 --random --range 3-9
)

# 6. The installer, run by an ordinary account in a fresh Wine prefix.
# As root: a system account made for it, as the Linux install test does.
if ((EUID == 0)); then
  user=wordlark-test
  id -u "$user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
    fail "cannot create the user $user"
else
  user=$(id -un)
fi
user_home=$(mktemp -d /tmp/wordlark-setup-test.XXXXXX)
chmod 755 "$user_home"
cp "$setup" "$user_home/wordlark-setup.exe"
chmod a+r "$user_home/wordlark-setup.exe"
((EUID == 0)) && chown -R "$user" "$user_home"
# A clean environment: the user's own HOME and prefix, the display, a
# Chinese locale, no sound server of root's (the bar then says so in a box).
as_user() {
  local environment=(PATH=/usr/bin:/bin HOME="$user_home" DISPLAY="$DISPLAY" LANG=zh_CN.UTF-8
    LOCPATH="$LOCPATH" WINEPREFIX="$user_home/wine" WINEDEBUG=-all
    WINEDLLOVERRIDES="mscoree,mshtml=")
  if ((EUID == 0)); then
    runuser -u "$user" -- env -i "${environment[@]}" "$@"
  else
    env -i "${environment[@]}" "$@"
  fi
}
echo "== installer: $setup, as $user in $user_home/wine" >&2
as_user "$wine" wineboot -i </dev/null >/dev/null 2>&1
win_env() { as_user "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { as_user "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
local_app_win=$(win_env LOCALAPPDATA)
roaming=$(unix_path "$(win_env APPDATA)")
installed=$(unix_path "$local_app_win")/Programs/Wordlark
shortcut="$roaming/Microsoft/Windows/Start Menu/Programs/Wordlark.lnk"
learner=$roaming/Wordlark
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Wordlark'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
[[ -d $roaming ]] || fail "no application-data folder in the user's prefix"

as_user "$wine" "$user_home/wordlark-setup.exe" /S || fail "the silent install failed"
for f in wordlark.exe wordbook.exe installed uninstall.exe data/gre.dst data/english.dat \
  data/nhw32.dll platforms/qwindows.dll translations/qtbase_zh_CN.qm; do
  [[ -f $installed/$f ]] || fail "not installed: $installed/$f"
done
[[ ! -e $installed/data/config.ini ]] || fail "the installer put a config.ini beside the program"
[[ -f $shortcut ]] || fail "no Start-menu shortcut: $shortcut"
key=$(as_user "$wine" reg query "$uninstall_key" 2>/dev/null | tr -d '\r') || fail "no uninstall key"
for value in DisplayName DisplayIcon UninstallString QuietUninstallString Publisher \
  DisplayVersion NoModify NoRepair EstimatedSize; do
  grep -q "^ *$value " <<<"$key" || fail "the uninstall key has no $value: $key"
done
echo "installed: $installed; shortcut and uninstall key there"
listing() { (cd "$installed" && find . -printf '%M %s %p\n' | LC_ALL=C sort); }
listing >"$work/installed-before"

# The shortcut starts the bar; "退  出" writes the settings into the
# application-data folder and nothing beside the program.
start_from_shortcut() {
  as_user "$wine" start /unix "$shortcut" >/dev/null 2>&1 &
  pids+=($!)
  wait_bar
}
start_from_shortcut
echo "the Start-menu shortcut started the bar"
exit_bar
[[ -f $learner/config.ini ]] || fail "no config.ini in the application-data folder ($learner)"
grep -q "DbName=gre" "$learner/config.ini" || fail "config.ini: $(cat "$learner/config.ini")"
listing >"$work/installed-after"
diff "$work/installed-before" "$work/installed-after" >&2 ||
  fail "the program wrote beside itself in the install folder"
echo "settings written to %APPDATA%\\Wordlark\\config.ini; the install folder unchanged"

# "开机自动启动" on the settings window's system page ("设置选项" >
# "系统设置"): on writes the Run value with the program's quoted path, off
# removes it. The box lies at (8..145, 130..152) of the page, below the tab
# bar: about 164 pixels below the top of the window's client area.
run_value() { as_user "$wine" reg query "$run_key" /v Wordlark 2>/dev/null | tr -d '\r'; }
wait_run_value() {  # wait_run_value on|off: false when it did not within 5 s
  for _ in $(seq 50); do
    if [[ $1 == on ]]; then grep -qiF 'Programs\Wordlark\wordlark.exe"' <<<"$(run_value)" && return 0
    else run_value >/dev/null || return 0
    fi
    sleep 0.1
  done
  return 1
}
start_from_shortcut
open_bar_menu
for _ in 1 2 3 4; do xdotool key Down; sleep 0.2; done
xdotool key Right
sleep 0.5
xdotool key Return
settings=
for _ in $(seq 200); do
  for w in $(xdotool search --onlyvisible --classname '^wordlark.exe$' 2>/dev/null); do
    [[ $(xdotool getwindowname "$w" 2>/dev/null) == "设置" ]] && settings=$w
  done
  [[ -n $settings ]] && break
  sleep 0.05
done
[[ -n $settings ]] || { shot build/windows-package/no-settings.png; fail "the settings window did not open"; }
run_value >/dev/null && fail "a Run value exists before the box was ticked"
# The window is placed after it shows (beside the bar): click once it stays.
geometry=""
for _ in $(seq 30); do
  sleep 0.3
  now=$(xdotool getwindowgeometry --shell "$settings")
  [[ $now == "$geometry" ]] && break
  geometry=$now
done
eval "$geometry"
# Where Wine draws the window's caption itself, the window's geometry
# includes it (about 20 pixels): the box then lies that much lower.
box_y=""
for offset in 164 184; do
  xdotool mousemove --sync $((X + 40)) $((Y + offset)) click 1
  if wait_run_value on 2>/dev/null; then box_y=$((Y + offset)); break; fi
done
[[ -n $box_y ]] || { shot build/windows-package/autostart.png
  fail "the autostart box did not switch the Run value on (screen: build/windows-package/autostart.png)"; }
echo "autostart on: $(run_value | grep -i wordlark | sed 's/^ *//')"
xdotool mousemove --sync $((X + 40)) "$box_y" click 1
wait_run_value off || { shot build/windows-package/autostart.png
  fail "the autostart box did not remove the Run value (screen: build/windows-package/autostart.png; value: $(run_value || true))"; }
echo "autostart off: the Run value is gone"
xdotool windowactivate --sync "$settings" key --clearmodifiers alt+F4 2>/dev/null || true
sleep 0.5
exit_bar

# The silent uninstaller (it runs from a copy of itself and returns at once).
as_user "$wine" "$installed/uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 300); do
  [[ -e $installed ]] || break
  sleep 0.1
done
[[ ! -e $installed ]] || fail "the program folder is still there: $(ls -A "$installed")"
[[ ! -e $shortcut ]] || fail "the Start-menu shortcut is still there"
as_user "$wine" reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall key is still there"
[[ -f $learner/config.ini ]] || fail "the uninstaller removed the learner's settings"
echo "uninstalled: program, shortcut and key gone; %APPDATA%\\Wordlark kept"
echo "PASS"

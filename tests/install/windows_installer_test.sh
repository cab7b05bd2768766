#!/usr/bin/env bash
# The Windows installer under Wine, with a stand-in program:
#   windows_installer_test.sh PROGRAM_EXE NSI_SCRIPT VERSION
# builds wordlark-setup.exe from a staged folder (PROGRAM_EXE as
# wordlark.exe, data/README), installs it silently (/S) into the prefix of
# WINEPREFIX, checks the program folder, the Start-menu shortcut and the
# uninstall key, then uninstalls silently: the program, the shortcut, the
# key and the autostart value are gone, the learner's %APPDATA%\Wordlark
# stays. Exit 77 (skipped) without makensis.
set -euo pipefail
exe=$1 nsi=$2 version=$3

if ! command -v makensis >/dev/null; then
  echo "makensis is not installed (Debian package nsis): the installer test is skipped"
  exit 77
fi
: "${WINEPREFIX:=$(cd "$(dirname "$exe")/.." && pwd)/wine}"
: "${WINEDEBUG:=-all}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The staged folder and the installer.
stage=$work/stage
mkdir -p "$stage/data"
cp "$exe" "$stage/wordlark.exe"
printf 'shipped\r\n' >"$stage/data/README"
setup=$work/wordlark-setup-$version.exe
makensis -V2 -DSTAGE="$stage" -DOUTFILE="$setup" -DVERSION="$version" "$nsi" ||
  fail "makensis failed"

# A Windows folder of the prefix as a Unix path.
win_env() { "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
local_app=$(unix_path "$(win_env LOCALAPPDATA)")
roaming=$(unix_path "$(win_env APPDATA)")
[[ -d $local_app && -d $roaming ]] || fail "no application-data folders in $WINEPREFIX"
app=$local_app/Programs/Wordlark
shortcut=$roaming/Microsoft/Windows/Start\ Menu/Programs/Wordlark.lnk
learner=$roaming/Wordlark
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Wordlark'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
rm -rf "$app" "$learner"

# Silent install, as an ordinary user would run it.
"$wine" "$("$wine" winepath -w "$setup" 2>/dev/null | tr -d '\r')" /S || fail "the installer failed"
for f in wordlark.exe data/README installed uninstall.exe; do
  [[ -f $app/$f ]] || fail "not installed: $app/$f"
done
cmp -s "$exe" "$app/wordlark.exe" || fail "wordlark.exe differs from the staged one"
[[ -f $shortcut ]] || fail "no Start-menu shortcut $shortcut"
grep -qa 'wordlark.exe' "$shortcut" || fail "the shortcut does not name wordlark.exe"
echo "installed into $app, shortcut $shortcut"

key=$("$wine" reg query "$uninstall_key" 2>/dev/null | tr -d '\r') || fail "no uninstall key"
for value in DisplayName DisplayIcon UninstallString QuietUninstallString Publisher \
  DisplayVersion NoModify NoRepair EstimatedSize InstallLocation; do
  grep -q "^ *$value " <<<"$key" || fail "uninstall key without $value: $key"
done
grep -q "DisplayVersion *REG_SZ *$version\$" <<<"$key" || fail "DisplayVersion: $key"
grep -q 'QuietUninstallString *REG_SZ *".*\\uninstall.exe" /S$' <<<"$key" ||
  fail "QuietUninstallString: $key"
grep -q 'NoModify *REG_DWORD *0x1$' <<<"$key" || fail "NoModify: $key"
size=$(sed -n 's/^ *EstimatedSize *REG_DWORD *\(0x[0-9a-fA-F]*\)$/\1/p' <<<"$key")
((size > 0)) || fail "EstimatedSize: $key"
echo "uninstall key: $(grep -c REG_ <<<"$key") values, EstimatedSize $((size)) KiB"

# What the learner leaves: settings in %APPDATA%\Wordlark, autostart on.
mkdir -p "$learner"
printf '[DictDB]\r\nDbName=gre\r\n' >"$learner/config.ini"
"$wine" reg add "$run_key" /v Wordlark /t REG_SZ /d "\"$(win_env LOCALAPPDATA)\\Programs\\Wordlark\\wordlark.exe\"" /f \
  >/dev/null 2>&1 || fail "cannot set the autostart value"

# Silent uninstall. The uninstaller runs from a copy of itself and returns at
# once; the copy removes the folder.
"$wine" "$(win_env LOCALAPPDATA)\\Programs\\Wordlark\\uninstall.exe" /S || fail "the uninstaller failed"
for _ in $(seq 300); do
  [[ -e $app ]] || break
  sleep 0.1
done
[[ ! -e $app ]] || fail "the program folder is still there: $(ls -A "$app")"
[[ ! -e $shortcut ]] || fail "the shortcut is still there"
"$wine" reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall key is still there"
"$wine" reg query "$run_key" /v Wordlark >/dev/null 2>&1 && fail "the autostart value is still there"
[[ -f $learner/config.ini ]] || fail "the uninstaller removed the learner's files"
rm -rf "$learner"
echo "uninstalled: program, shortcut, uninstall key and autostart value gone; %APPDATA%\\Wordlark kept"
echo "PASS"

#!/usr/bin/env bash
# The end of the session loses nothing: the bar plays, gets SIGTERM or
# SIGHUP (as at logout or shutdown), saves what "退  出" saves and ends; a
# kill leaves config.ini as it was.
#   session_end_e2e.sh WORDLARK
set -uo pipefail
bin=$1

source "$(dirname "$0")/e2e_lib.sh"
start_sound_server

cp "$bin" "$work/wordlark"
mkdir "$work/data"
for i in $(seq 0 9); do printf 'word%s[w3:d]n. 词%s\r\n' "$i" "$i"; done > "$work/data/gre.dst"
# A long interval: the word on show when the signal comes is known.
settings=$'[DictDB]\r\nPlaySpeed=1500\r\n'

for signal in TERM HUP KILL; do
  printf '%s' "$settings" > "$work/data/config.ini"
  "$work/wordlark" &
  pid=$!
  pids+=("$pid")
  bar=$(find_bar) || fail "SIG$signal: the bar window did not appear"
  shown=$(next_word "$bar") || fail "SIG$signal: the bar played no word"
  kill -s "$signal" "$pid"
  wait_end "$pid" "SIG$signal did not end the program"
  ini=$(tr -d '\r' < "$work/data/config.ini")
  if [[ $signal == KILL ]]; then
    [[ $ini == "$(tr -d '\r' <<<"$settings")" ]] || fail "a kill changed config.ini: $ini"
    echo "SIGKILL: config.ini as it was"
    continue
  fi
  [[ $rc -eq 0 ]] || fail "SIG$signal: exit status $rc"
  grep -qx "DBIndex=$shown" <<<"$ini" || fail "SIG$signal: config.ini does not hold DBIndex=$shown: $ini"
  grep -qx "DbName=gre" <<<"$ini" || fail "SIG$signal: config.ini misses DbName: $ini"
  grep -qx "PlaySpeed=1500" <<<"$ini" || fail "SIG$signal: config.ini misses PlaySpeed: $ini"
  leftovers=$(find "$work/data" -name 'config.ini?*')
  [[ -z $leftovers ]] || fail "SIG$signal: files left beside config.ini: $leftovers"
  echo "SIG$signal: saved index $shown, exit status 0"
done
echo "PASS"

#!/usr/bin/env bash
# The session manager's save request at logout: the bar, a client of a real
# XSMP session manager, saves what "退  出" saves when asked and ends when the
# session manager tells it to die.
#   session_manager_e2e.sh WORDLARK SESSION_MANAGER_PROGRAM
set -uo pipefail
bin=$1 manager=$2

source "$(dirname "$0")/e2e_lib.sh"
start_sound_server

cp "$bin" "$work/wordlark"
mkdir "$work/data"
for i in $(seq 0 9); do printf 'word%s[w3:d]n. 词%s\r\n' "$i" "$i"; done > "$work/data/gre.dst"
printf '[DictDB]\r\nPlaySpeed=1500\r\n' > "$work/data/config.ini"

# The session manager's libICE keeps its socket in /tmp/.ICE-unix; its
# clients' authority file in HOME.
export HOME=$work
coproc sm { exec "$manager"; }
pids+=("$sm_PID")
expect_line() {  # expect_line PREFIX: the session manager's next line, which must start with PREFIX
  local line
  IFS= read -r -t 30 line <&"${sm[0]}" || fail "the session manager said nothing (waiting for $1)"
  [[ $line == "$1"* ]] || fail "the session manager said \"$line\", expected \"$1...\""
  printf '%s\n' "$line"
}
address=$(expect_line SESSION_MANAGER=) || exit 1
export SESSION_MANAGER=${address#SESSION_MANAGER=}

"$work/wordlark" &
pid=$!
pids+=("$pid")
expect_line registered >/dev/null || exit 1
bar=$(find_bar) || fail "the bar window did not appear"
shown=$(next_word "$bar") || fail "the bar played no word"
echo shutdown >&"${sm[1]}"
done_line=$(expect_line save-done) || exit 1
[[ $done_line == *" 1" ]] || fail "the bar reported a failed save: $done_line"
wait_end "$pid" "the bar did not end when the session manager told it to"
[[ $rc -eq 0 ]] || fail "exit status $rc"
ini=$(tr -d '\r' < "$work/data/config.ini")
grep -qx "DBIndex=$shown" <<<"$ini" || fail "config.ini does not hold DBIndex=$shown: $ini"
grep -qx "PlaySpeed=1500" <<<"$ini" || fail "config.ini misses PlaySpeed: $ini"
echo "saved index $shown at the session manager's request, then ended"
echo "PASS"

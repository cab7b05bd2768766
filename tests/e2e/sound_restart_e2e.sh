#!/usr/bin/env bash
# The word bar through a restart of its sound server, on the current X
# display:
#   sound_restart_e2e.sh WORDLARK
# A private PulseAudio with a null sink serves the bar. While the bar plays,
# the server is killed and, a few seconds later, started again at the same
# address. The bar must keep running without showing any message box while
# the server is away, and its speech must reach the new server's sink
# (recorded from the sink's monitor) soon after the server is back.
set -uo pipefail
bin=$1

source "$(dirname "$0")/e2e_lib.sh"

source "$(dirname "$0")/pulse_lib.sh"

cp "$bin" "$work/wordlark"
mkdir "$work/data"
printf '%s\r\n' \
  "abandon['9b9nd2n]vt. abandon" \
  "ability[2'bilEti]n. ability" \
  "absence['9bs2ns]n. absence" \
  "measure['me7E]n. measure" > "$work/data/gre.dst"
printf '[DictDB]\r\nPlaySpeed=500\r\n' > "$work/data/config.ini"

start_pulse first
"$work/wordlark" &
bar=$!
pids+=("$bar")
for _ in $(seq 200); do [[ $(visible_windows) -ge 1 ]] && break; sleep 0.05; done
[[ $(visible_windows) -eq 1 ]] || fail "the bar did not show (or showed a message box)"

# The recording sees the words before the restart.
peak=$(peak_of_recording 4 before)
((peak > 1000)) || fail "no speech on the first server (peak $peak)"
echo "first server: peak $peak"

# The server goes away; the bar plays on, quietly and without message boxes.
stop_pulse
for _ in $(seq 8); do
  sleep 0.5
  kill -0 "$bar" 2>/dev/null || fail "the bar ended while the sound server was away"
  n=$(visible_windows)
  [[ $n -eq 1 ]] || fail "$n windows visible while the sound server was away"
done

# The server comes back at the same address: speech must reach it.
start_pulse second
heard=0
for try in 1 2 3; do
  peak=$(peak_of_recording 4 "after-$try")
  if ((peak > 1000)); then heard=1; break; fi
done
((heard)) || fail "no speech on the restarted server within 12 s (last peak $peak)"
echo "restarted server: peak $peak (recording $try)"
kill -0 "$bar" 2>/dev/null || fail "the bar ended"
[[ $(visible_windows) -eq 1 ]] || fail "a message box showed after the restart"
echo "PASS"

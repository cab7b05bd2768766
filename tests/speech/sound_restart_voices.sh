#!/usr/bin/env bash
# Every voice through a restart of its sound server:
#   sound_restart_voices.sh SPEAK_LOOP [VOICE...]
# (without VOICE: every voice available here)
# For each voice available here, SPEAK_LOOP (tests/speech/SpeakLoop.cpp)
# speaks a word every 300 ms on a private PulseAudio with a null sink. The
# server is killed and, a few seconds later, started again at the same
# address: the speaker must keep running while the server is away, and the
# voice must reach the new server's sink (recorded from the sink's monitor)
# soon after it is back.
set -uo pipefail
loop=$1
shift

here=$(dirname "$0")
source "$here/../e2e/e2e_lib.sh"
source "$here/../e2e/pulse_lib.sh"

voices=$("$loop" --list) || fail "no voice list"
if (($# > 0)); then
  wanted=" $* "
  voices=$(for v in $voices; do [[ $wanted == *" $v "* ]] && echo "$v"; done)
fi
[[ -n $voices ]] || fail "no voice available"
for voice in $voices; do
  start_pulse "$voice-first"
  "$loop" "$voice" &
  speaker=$!
  pids+=("$speaker")

  peak=$(peak_of_recording 3 "$voice-before")
  kill -0 "$speaker" 2>/dev/null || fail "$voice: the speaker did not start"
  ((peak > 1000)) || fail "$voice: no speech on the first server (peak $peak)"

  stop_pulse
  sleep 3
  kill -0 "$speaker" 2>/dev/null || fail "$voice: the speaker ended while the sound server was away"

  start_pulse "$voice-second"
  heard=0
  for try in 1 2 3; do
    peak=$(peak_of_recording 3 "$voice-after-$try")
    if ((peak > 1000)); then heard=1; break; fi
  done
  ((heard)) || fail "$voice: no speech on the restarted server within 9 s (last peak $peak)"
  echo "$voice: heard again after the restart (peak $peak, recording $try)"

  kill "$speaker"
  wait "$speaker" 2>/dev/null
  stop_pulse
done
echo "PASS"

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

pulse_dir=$work/pulse
mkdir -p -m 700 "$pulse_dir"
export HOME=$pulse_dir XDG_RUNTIME_DIR=$pulse_dir XDG_CONFIG_HOME=$pulse_dir/config \
  PULSE_RUNTIME_PATH=$pulse_dir/runtime PULSE_SERVER=unix:$pulse_dir/native
mkdir -p "$XDG_CONFIG_HOME" "$PULSE_RUNTIME_PATH"
unset PULSE_COOKIE DBUS_SESSION_BUS_ADDRESS

pulse=
start_pulse() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --disallow-exit \
    --use-pid-file=no --log-target=file:"$pulse_dir/pulse-$1.log" \
    -L "module-null-sink sink_name=wordlark_null" \
    -L "module-native-protocol-unix socket=$pulse_dir/native auth-anonymous=1" \
    >/dev/null 2>&1 &
  pulse=$!
  pids+=("$pulse")
  for _ in $(seq 200); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  fail "PulseAudio did not start ($1)"
}

# peak_of_recording SECONDS NAME: records the null sink's monitor for
# SECONDS and prints the largest absolute sample value heard.
peak_of_recording() {
  timeout "$1" parec -d wordlark_null.monitor --raw --format=s16le --channels=1 --rate=22050 \
    >"$work/$2.raw" 2>/dev/null
  od -An -v -td2 -w2 "$work/$2.raw" |
    awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}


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
kill -9 "$pulse"
wait "$pulse" 2>/dev/null
rm -f "$pulse_dir/native"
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

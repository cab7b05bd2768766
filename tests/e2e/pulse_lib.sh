# A private PulseAudio with a null sink that a test can kill and start again
# at the same address (sourced after e2e_lib.sh, which provides work, pids
# and fail).

pulse_dir=$work/pulse
mkdir -p -m 700 "$pulse_dir"
export HOME=$pulse_dir XDG_RUNTIME_DIR=$pulse_dir XDG_CONFIG_HOME=$pulse_dir/config \
  PULSE_RUNTIME_PATH=$pulse_dir/runtime PULSE_SERVER=unix:$pulse_dir/native
mkdir -p "$XDG_CONFIG_HOME" "$PULSE_RUNTIME_PATH"
unset PULSE_COOKIE DBUS_SESSION_BUS_ADDRESS

pulse=
start_pulse() {  # start_pulse NAME: starts the server, its log named NAME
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

stop_pulse() {  # kills the server at once, as a crash would
  kill -9 "$pulse"
  wait "$pulse" 2>/dev/null
  rm -f "$pulse_dir/native"
}

# peak_of_recording SECONDS NAME: records the null sink's monitor for
# SECONDS and prints the largest absolute sample value heard.
peak_of_recording() {
  timeout "$1" parec -d wordlark_null.monitor --raw --format=s16le --channels=1 --rate=22050 \
    >"$work/$2.raw" 2>/dev/null
  od -An -v -td2 -w2 "$work/$2.raw" |
    awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}

#!/usr/bin/env bash
# Runs a command against a private PulseAudio server with a null sink:
#   run-audio.sh COMMAND [ARGS...]
# The server gets its own runtime folder and HOME, so it neither sees nor
# disturbs another sound server of the machine. PULSE_SERVER points the
# command at it. The command's exit code is returned.
set -uo pipefail

dir=$(mktemp -d "${TMPDIR:-/tmp}/wl-audio.XXXXXX")
export HOME=$dir XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir/config PULSE_RUNTIME_PATH=$dir/runtime
mkdir -p "$XDG_CONFIG_HOME" "$PULSE_RUNTIME_PATH"
unset PULSE_COOKIE DBUS_SESSION_BUS_ADDRESS

pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --disallow-exit \
  --use-pid-file=no --log-target=file:"$dir/pulse.log" \
  -L module-null-sink \
  -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
  >/dev/null 2>&1 &
pulse=$!
cleanup() {
  kill "$pulse" 2>/dev/null
  wait "$pulse" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

export PULSE_SERVER=unix:$dir/native
for _ in $(seq 200); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$pulse" 2>/dev/null || break
  sleep 0.05
done
if ! pactl info >/dev/null 2>&1; then
  echo "run-audio: PulseAudio did not start" >&2
  cat "$dir/pulse.log" >&2 2>/dev/null
  exit 1
fi

"$@"
status=$?
if [ "$status" -ne 0 ]; then
  echo "run-audio: the sound server's log ends:" >&2
  tail -n 20 "$dir/pulse.log" >&2 2>/dev/null
fi
exit "$status"

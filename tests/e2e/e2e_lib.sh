# Shared by the end-to-end scripts (sourced): a temporary work folder that is
# removed at exit together with every process listed in pids, and a private
# sound server where none is reachable.

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Speech needs a sound server; without one the program would (rightly) stop
# at start-up with its no-sound-card message boxes.
start_sound_server() {
  command -v pulseaudio >/dev/null || return 0
  pactl info >/dev/null 2>&1 && return 0
  export XDG_RUNTIME_DIR=$work/run
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm \
    --load="module-null-sink sink_name=wordlark_null" \
    --load=module-native-protocol-unix >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
}

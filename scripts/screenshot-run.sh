#!/usr/bin/env bash
# Starts a program on the current display, waits, saves a screenshot and ends
# the program again:   screenshot-run.sh BIN SHOT.png SECONDS
# Prints the path of the screenshot. Uses the screenshot tool built beside BIN.
# Without a reachable sound server it starts a private PulseAudio with a null
# sink for the run, so that speech starts as it would on a desktop.
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 BIN SHOT.png SECONDS" >&2; exit 2; }
bin=$1 shot=$2 seconds=$3
tool=$(dirname "$bin")/screenshot
[[ -x $tool ]] || { echo "screenshot tool not found: $tool" >&2; exit 1; }

pid="" pa="" padir=""
cleanup() {
  [[ -n $pid ]] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  [[ -n $pa ]] && { kill "$pa" 2>/dev/null || true; wait "$pa" 2>/dev/null || true; }
  [[ -n $padir ]] && rm -rf "$padir"
  return 0
}
trap cleanup EXIT

if command -v pulseaudio >/dev/null && ! pactl info >/dev/null 2>&1; then
  padir=$(mktemp -d)
  export XDG_RUNTIME_DIR=$padir
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm \
    --load="module-null-sink sink_name=wordlark_null" \
    --load=module-native-protocol-unix >/dev/null 2>&1 &
  pa=$!
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
fi

"$bin" &
pid=$!

sleep "$seconds"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "$bin ended before the screenshot was taken" >&2
  pid=""
  exit 1
fi
"$tool" "$shot"
echo "$shot"

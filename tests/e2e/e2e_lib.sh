# Shared by the end-to-end scripts (sourced): a temporary work folder that is
# removed at exit together with every process listed in pids, a private
# sound server where none is reachable, and finding and steering the bar's
# windows.

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
pids=()
# Never fails: a script under set -e keeps its own verdict at exit.
cleanup() {
  local p
  for p in "${pids[@]+"${pids[@]}"}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work" || true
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

# The bar's windows. The bar itself carries _WORDLARK_INDEX, the index of
# the word on show.
index_of() {  # the _WORDLARK_INDEX of window $1, empty when not set
  xprop -id "$1" _WORDLARK_INDEX 2>/dev/null | sed -n 's/.*= *\(-\{0,1\}[0-9]*\)$/\1/p'
}
find_bar() {  # the window that carries _WORDLARK_INDEX
  for _ in $(seq 200); do
    for w in $(xdotool search --classname '^wordlark$' 2>/dev/null); do
      [[ -n $(index_of "$w") ]] && { echo "$w"; return 0; }
    done
    sleep 0.05
  done
  return 1
}
visible_windows() { xdotool search --onlyvisible --classname '^wordlark$' 2>/dev/null | wc -l; }
wait_more_windows() {  # wait_more_windows BASE: until more than BASE are visible
  for _ in $(seq 300); do
    [[ $(visible_windows) -gt $1 ]] && return 0
    sleep 0.05
  done
  return 1
}
open_menu() {  # right click on the bar, wait for the menu, move the pointer off it
  local w=$1 x y base attempt
  base=$(visible_windows)
  eval "$(xdotool getwindowgeometry --shell "$w")"
  x=$((X + WIDTH - 30)) y=$((Y + 13))
  # A second click where the first found no menu: under the sanitizers on a
  # busy machine a click was once seen to go unanswered.
  for attempt in 1 2; do
    xdotool mousemove --sync "$x" "$y" click 3
    wait_more_windows "$base" && break
    ((attempt < 2)) || fail "the command menu did not open"
  done
  xdotool mousemove --sync 1200 780
  sleep 0.3
}
title_of() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

# Waits until the bar shows a word other than the first one seen, and
# prints that word's index.
next_word() {
  local w=$1 first="" i
  for _ in $(seq 500); do
    i=$(index_of "$w")
    if [[ -n $i ]]; then
      [[ -z $first ]] && first=$i
      [[ $i != "$first" ]] && { echo "$i"; return 0; }
    fi
    sleep 0.02
  done
  return 1
}

# Waits up to 10 s for process $1 to end, else fails with message $2; sets
# rc to its exit status.
wait_end() {
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$1" 2>/dev/null && fail "$2"
  wait "$1"
  rc=$?
}

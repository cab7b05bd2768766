#!/usr/bin/env bash
# Runs the comparisons of Wordlark against baselines measured in the same
# run and prints each ratio with its target:
#   1. LoadBook of a 200,000-line book vs `wc -l` on the same file
#   2. SearchBooks (fuzzy, exact) over 100 books x 20,000 lines vs
#      `LC_ALL=C grep -F -c` over the same files, with the longest pump gap
#   3. LookUp vs a record-by-record reading of the same capture dictionary
#   4. start-up to the first played word vs a minimal Qt window (Xvfb)
#   5. peak resident size of the running bar vs that minimal Qt program
#   6. CPU time of the idle bar over 60 s with the pop-up blocker on vs off
# Usage: bench/core/compare.sh [BUILD_DIR] [PARTS]
#   BUILD_DIR defaults to build/default (targets wl_bench, minimal_qt,
#   wl_xwatch, wordlark); PARTS is a list of the numbers above, e.g. "1 2 3"
#   (default: all). Comparisons 4 to 6 start Xvfb and PulseAudio themselves.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/default}")
parts=${2:-1 2 3 4 5 6}
bench=$build/bin/wl_bench
[[ -x $bench ]] || { echo "build $bench first (cmake --build --preset default)" >&2; exit 1; }
want() { [[ " $parts " == *" $1 "* ]]; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repeat=5

# A book line: word[code]meaning, with GBK meaning bytes (0xB2E2 0xCAD4 = 测试).
gen_book() {  # gen_book FILE LINES SEED
  awk -v n="$2" -v s="$3" 'BEGIN {
    srand(s);
    for (i = 0; i < n; i++) {
      w = sprintf("w%c%c%c%d", 97 + int(rand() * 26), 97 + int(rand() * 26), 97 + int(rand() * 26), i);
      printf "%s[%s2%d]n. \262\342\312\324%d\r\n", w, substr(w, 1, 3), i % 10, i;
    }
  }' > "$1"
}

best_of() {  # best_of CMD... -> best wall seconds over $repeat runs
  local best="" t0 t1 d
  for _ in $(seq "$repeat"); do
    t0=$(date +%s%N); "$@" >/dev/null; t1=$(date +%s%N)
    d=$((t1 - t0))
    [[ -z $best || $d -lt $best ]] && best=$d
  done
  awk -v d="$best" 'BEGIN { printf "%.6f", d / 1e9 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "Wordlark benchmark comparisons ($(date -u +%Y-%m-%d), $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))"
echo

if want 1; then
mkdir -p "$work/load"
gen_book "$work/load/big.dst" 200000 1
base=$(best_of wc -l "$work/load/big.dst")
ours=$("$bench" load "$work/load" big "$repeat" | cut -f1)
echo "1. LoadBook, 200,000 lines: ${ours}s vs wc -l ${base}s -> ratio $(ratio "$ours" "$base") (target <= 3)"
fi

if want 2; then
mkdir -p "$work/search"
for i in $(seq -w 1 100); do gen_book "$work/search/book$i.dst" 20000 "$i"; done

base=$(best_of env LC_ALL=C grep -F -c zq "$work"/search/*.dst)
ms() { awk -v g="$1" 'BEGIN{printf "%.1f", g*1000}'; }
read -r ours rows gap gaphigh < <("$bench" search "$work/search" zq fuzzy "$repeat")
echo "2a. SearchBooks fuzzy 'zq', 100 x 20,000 lines: ${ours}s ($rows hits) vs grep -F -c ${base}s -> ratio $(ratio "$ours" "$base") (target <= 1.5); longest pump gap $(ms "$gap") ms in the best run, $(ms "$gaphigh") ms in the worst (target <= 20)"

read -r ours rows gap gaphigh < <("$bench" search "$work/search" wabc12 exact "$repeat")
echo "2b. SearchBooks exact 'wabc12', 100 x 20,000 lines: ${ours}s ($rows hits) vs grep -F -c ${base}s -> ratio $(ratio "$ours" "$base") (target <= 1.5); longest pump gap $(ms "$gap") ms in the best run, $(ms "$gaphigh") ms in the worst (target <= 20)"
fi

if want 3; then
  mkdir -p "$work/capture"
  "$bench" gencapture "$work/capture" >/dev/null
  for dir in "$work/capture" "$build/bin/data"; do
    [[ -f $dir/english.dat ]] || continue
    read -r ours base r slow n recs _ < <("$bench" capture "$dir")
    what=$([[ $dir == "$work/capture" ]] && echo "generated full-size" || echo "shipped")
    echo "3. LookUp, $what dictionary ($recs records, $n lookups, results identical): $(awk -v a="$ours" 'BEGIN{printf "%.1f", a*1e6}') us per lookup vs record-by-record $(awk -v a="$base" 'BEGIN{printf "%.1f", a*1e6}') us -> ${r}x faster (target >= 20x, < 50 us); each the fastest of 5 passes; slowest word $(awk -v a="$slow" 'BEGIN{printf "%.1f", a*1e6}') us"
  done
fi

# The bar and the minimal Qt program, each started on a fresh Xvfb display
# with a window manager and a private sound server, from a copy of the
# program beside a temporary data folder (its own settings, its own lock).
bar_copy() {  # bar_copy DIR [config.ini lines...] -> DIR/wordlark
  local dir=$1; shift
  mkdir -p "$dir/data"
  cp "$build/bin/wordlark" "$dir/"
  cp "$build"/bin/data/*.dst "$dir/data/"
  for f in english.dat chinese.dat nhw32.so; do
    [[ -f $build/bin/data/$f ]] && cp "$build/bin/data/$f" "$dir/data/"
  done
  if (($#)); then printf '%s\r\n' "[DictDB]" "$@" >"$dir/data/config.ini"; fi
}
under_x() { XDG_RUNTIME_DIR=$work tests/support/run-x11.sh tests/support/run-audio.sh "$@"; }
watch=$build/bin/wl_xwatch
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

if want 4 || want 5; then
  runs=5
  bar_copy "$work/bar" "PlaySpeed=1"
  : >"$work/bar.txt"; : >"$work/min.txt"; : >"$work/text.txt"
  for _ in $(seq "$runs"); do
    under_x "$watch" --settle 3 -- "$work/bar/wordlark" >>"$work/bar.txt"
    under_x "$watch" --settle 3 -- "$build/bin/minimal_qt" >>"$work/min.txt"
    under_x "$watch" --settle 3 -- "$build/bin/minimal_qt" --text >>"$work/text.txt"
  done
  text=$(cut -f1 "$work/text.txt" | median); textmem=$(cut -f2 "$work/text.txt" | median)
  if want 4; then
    ours=$(cut -f1 "$work/bar.txt" | median); base=$(cut -f1 "$work/min.txt" | median)
    echo "4. Start-up to the first played word (PlaySpeed=1, median of $runs): ${ours}s vs minimal Qt window ${base}s -> ratio $(ratio "$ours" "$base") (target <= 1.5); against the window with one Chinese label ${text}s -> $(ratio "$ours" "$text")"
  fi
  if want 5; then
    ours=$(cut -f2 "$work/bar.txt" | median); base=$(cut -f2 "$work/min.txt" | median)
    echo "5. Peak resident size, 3 s after the first word (default book gre, median of $runs): ${ours} kB vs minimal Qt window ${base} kB -> ratio $(ratio "$ours" "$base") (target <= 1.3); against the window with one Chinese label ${textmem} kB -> $(ratio "$ours" "$textmem")"
  fi
fi

if want 6; then
  # Opens the command menu with a right click on the bar and walks it with
  # the keyboard: the 4th entry is the submenu "设置选项", whose 7th entry
  # is "禁止IE弹出窗口".
  cat >"$work/blocker.sh" <<'KEYS'
xdotool mousemove --window "$WL_WINDOW" 30 10 click 3
sleep 1
xdotool key Down Down Down Down Right
sleep 0.5
xdotool key Down Down Down Down Down Down Return
KEYS
  bar_copy "$work/idle"
  read -r _ _ _ off offsw < <(under_x "$watch" --timeout 60 --settle 5 --cpu 60 -- "$work/idle/wordlark")
  read -r _ _ _ on onsw < <(under_x "$watch" --timeout 60 --settle 5 --keys "$work/blocker.sh" --cpu 60 -- "$work/idle/wordlark")
  echo "6. CPU time over 60 s, idle bar playing the default book: blocker on ${on}s ($onsw wake-ups) vs off ${off}s ($offsw wake-ups) -> ratio $(ratio "$on" "$off") (target: within noise)"
fi

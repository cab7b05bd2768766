#!/usr/bin/env bash
# Runs the comparisons of Wordlark against baselines measured in the same
# run and prints each ratio with its target:
#   1. LoadBook of a 200,000-line book vs `wc -l` on the same file
#   2. SearchBooks (fuzzy, exact) over 100 books x 20,000 lines vs
#      `LC_ALL=C grep -F -c` over the same files, with the longest pump gap
# Usage: bench/core/compare.sh [BUILD_DIR]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/default}
bench=$build/bin/wl_bench
[[ -x $bench ]] || { echo "build $bench first (cmake --build --preset default)" >&2; exit 1; }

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

mkdir -p "$work/load" "$work/search"
gen_book "$work/load/big.dst" 200000 1
for i in $(seq -w 1 100); do gen_book "$work/search/book$i.dst" 20000 "$i"; done

echo "Wordlark benchmark comparisons ($(date -u +%Y-%m-%d), $(nproc) cores)"
echo

base=$(best_of wc -l "$work/load/big.dst")
ours=$("$bench" load "$work/load" big "$repeat" | cut -f1)
echo "1. LoadBook, 200,000 lines: ${ours}s vs wc -l ${base}s -> ratio $(ratio "$ours" "$base") (target <= 3)"

base=$(best_of env LC_ALL=C grep -F -c zq "$work"/search/*.dst)
read -r ours rows gap < <("$bench" search "$work/search" zq fuzzy "$repeat")
echo "2a. SearchBooks fuzzy 'zq', 100 x 20,000 lines: ${ours}s ($rows hits) vs grep -F -c ${base}s -> ratio $(ratio "$ours" "$base") (target <= 1.5); longest pump gap $(awk -v g="$gap" 'BEGIN{printf "%.1f", g*1000}') ms (target <= 20)"

read -r ours rows gap < <("$bench" search "$work/search" wabc12 exact "$repeat")
echo "2b. SearchBooks exact 'wabc12', 100 x 20,000 lines: ${ours}s ($rows hits) vs grep -F -c ${base}s -> ratio $(ratio "$ours" "$base") (target <= 1.5); longest pump gap $(awk -v g="$gap" 'BEGIN{printf "%.1f", g*1000}') ms (target <= 20)"

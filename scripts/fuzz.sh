#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for
# SECONDS (default 20), as many at a time as there are cores. The libraries
# under test are built with coverage instrumentation too, so the fuzzer sees
# into the parsers. Each run starts from fuzz/corpus/<target> and replays
# fuzz/regressions/<target>. A crashing input is written to fuzz/crashes/;
# once fixed, commit it under fuzz/regressions/<target>/ (the unit tests in
# tests/fuzz replay every file there with the normal build).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${FUZZ_JOBS:-$(nproc)}

# -O1 with line tables only: quick to build, fast enough to fuzz, and crash
# reports still name file and line.
san="-O1 -gline-tables-only -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE= \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $san" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link $san" \
  -DWORDLARK_BUILD_FUZZ=ON -DWORDLARK_BUILD_TESTS=OFF -DWORDLARK_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --target fuzz_all -j "$(nproc)"

mkdir -p fuzz/crashes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run_one NAME: fuzz one target; its log goes to $work/NAME.log, its exit
# status to $work/NAME.rc.
run_one() {
  local name=$1 short=${1#fuzz_}
  local seeds=()
  [[ -d fuzz/corpus/$short ]] && seeds+=("fuzz/corpus/$short")
  [[ -d fuzz/regressions/$short ]] && seeds+=("fuzz/regressions/$short")
  mkdir -p "$work/$name.corpus"
  local rc=0
  ASAN_OPTIONS=detect_leaks=1 "build/fuzz/bin/$name" -max_total_time="$seconds" \
    -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="fuzz/crashes/${name}-" \
    "$work/$name.corpus" "${seeds[@]}" >"$work/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$work/$name.rc"
}

names=()
for bin in build/fuzz/bin/fuzz_*; do names+=("$(basename "$bin")"); done
echo "fuzzing ${#names[@]} targets for ${seconds}s each, $jobs at a time" >&2
running=0
for name in "${names[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

status=0
for name in "${names[@]}"; do
  rc=$(cat "$work/$name.rc" 2>/dev/null || echo 1)
  if [[ $rc != 0 ]]; then
    echo "== $name FAILED (exit $rc):" >&2
    tail -40 "$work/$name.log" >&2
    status=1
  else
    echo "== $name: $(grep -E '^Done [0-9]+ runs' "$work/$name.log" | tail -1)" >&2
  fi
done
exit $status

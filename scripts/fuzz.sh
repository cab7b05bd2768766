#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for
# SECONDS (default 20). Crashing inputs are written to fuzz/crashes/; commit
# them under fuzz/regressions/<target>/ once fixed: every run replays those.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DWORDLARK_BUILD_FUZZ=ON -DWORDLARK_BUILD_TESTS=OFF -DWORDLARK_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --target fuzz_all -j "$(nproc)"

mkdir -p fuzz/crashes
status=0
for bin in build/fuzz/bin/fuzz_*; do
  name=$(basename "$bin")
  corpus=$(mktemp -d)
  seeds=()
  [[ -d fuzz/corpus/${name#fuzz_} ]] && seeds+=("fuzz/corpus/${name#fuzz_}")
  [[ -d fuzz/regressions/${name#fuzz_} ]] && seeds+=("fuzz/regressions/${name#fuzz_}")
  echo "== $name (${seconds}s)" >&2
  if ! "$bin" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
       -artifact_prefix="fuzz/crashes/${name}-" "$corpus" "${seeds[@]}" >"$corpus.log" 2>&1; then
    echo "$name FAILED:" >&2
    tail -40 "$corpus.log" >&2
    status=1
  else
    grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs)' "$corpus.log" | tail -1 >&2 || true
  fi
  rm -rf "$corpus" "$corpus.log"
done
exit $status

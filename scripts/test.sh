#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build with all labels
# (unit, gui, x11, audio), the address+undefined sanitizer build, then a
# short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh

for preset in default asan; do
  echo "== build: $preset" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== test: $preset" >&2
  ctest --preset "$preset" -j "$jobs" --timeout 600
done

echo "== fuzz: 20 s per target" >&2
scripts/fuzz.sh 20

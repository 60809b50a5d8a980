#!/usr/bin/env bash
# Builds the release preset and runs every benchmark under bench/.
# Usage: scripts/bench.sh [extra Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release

shopt -s nullglob
ran=0
for program in build/release/bench/*_bench; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" "$@"
  ran=1
done
[ "$ran" -eq 1 ] || echo "no benchmarks built"

#!/usr/bin/env bash
# Builds the release preset and runs the benchmarks under bench/.
# Usage: scripts/bench.sh [extra Google Benchmark flags]   every benchmark
#        scripts/bench.sh NAME [flags]                     only bench/NAME_bench.cpp
#                                                          (e.g. "status")
# HARBROOK_BENCH_BUILD_DIR=<dir> builds a release tree there instead of the
# preset's build/release.
set -euo pipefail
cd "$(dirname "$0")/.."

name=""
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  name="${1%_bench}"
  shift
  if [ ! -f "bench/${name}_bench.cpp" ]; then
    echo "no benchmark named '$name'; there are:" >&2
    for source in bench/*_bench.cpp; do
      basename "$source" _bench.cpp >&2
    done
    exit 2
  fi
fi

bash scripts/setup.sh
if [ -n "${HARBROOK_BENCH_BUILD_DIR:-}" ]; then
  build="$HARBROOK_BENCH_BUILD_DIR"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARBROOK_BENCHMARKS=ON >/dev/null
  build_command=(cmake --build "$build")
else
  build=build/release
  cmake --preset release >/dev/null
  build_command=(cmake --build --preset release)
fi

if [ -n "$name" ]; then
  "${build_command[@]}" --target "${name}_bench"
  programs=("$build/bench/${name}_bench")
else
  "${build_command[@]}"
  shopt -s nullglob
  programs=("$build"/bench/*_bench)
fi

ran=0
for program in "${programs[@]}"; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" "$@"
  ran=1
done
[ "$ran" -eq 1 ] || echo "no benchmarks built"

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

# Every program ends with one line per figure of the goals' table ("RATIO
# ..." or "RATE ...", see bench/figure_lines.h); they are gathered here and
# printed together at the end, each with its verdict.
figures=$(mktemp)
output=$(mktemp)
trap 'rm -f "$figures" "$output"' EXIT
ran=0
failed=0
for program in "${programs[@]}"; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  status=0
  "$program" "$@" | tee "$output" || status=$?
  grep -E '^(RATIO|RATE) ' "$output" >>"$figures" || true
  if [ "$status" -ne 0 ]; then
    echo "$(basename "$program") ended with $status" >&2
    failed=1
  fi
  ran=1
done
[ "$ran" -eq 1 ] || echo "no benchmarks built"

if [ -s "$figures" ]; then
  echo
  echo "== figures"
  awk '
    # A value starts with a digit; the words after it up to the next value
    # (or "goal") name it.
    function verdict(value, goal,    limit) {
      if (goal == "none") return "report"
      limit = substr(goal, 3) + 0
      if (goal ~ /^<=/) return (value + 0 <= limit) ? "met" : "missed"
      return (value + 0 >= limit) ? "met" : "missed"
    }
    {
      goal = $NF
      line = sprintf("%-32s %-8s", $2, $3)
      for (i = 4; i < NF - 1; i++) {
        if ($i !~ /^[0-9]/) continue
        label = ""
        for (j = i + 1; j < NF - 1 && $j !~ /^[0-9]/; j++) label = label " " $j
        value = $i
        sub(/x$/, "", value)
        line = line sprintf("  %10s%-14s %-6s", $i, label, verdict(value, goal))
      }
      print line "  goal " goal
    }
' "$figures"
fi
exit "$failed"

#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
# Usage: scripts/test.sh [preset ...]   (default: dev asan)
# Exits non-zero when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
  presets=(dev asan)
fi

for preset in "${presets[@]}"; do
  echo "== ${preset}: configure"
  cmake --preset "$preset" >/dev/null
  echo "== ${preset}: build"
  cmake --build --preset "$preset"
  echo "== ${preset}: test"
  ctest --preset "$preset"
done

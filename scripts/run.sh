#!/usr/bin/env bash
# The main job: sets everything up, builds the release host and runs it.
#   scripts/run.sh              bind a sample project once (a local FSFS
#                               repository and a few files under
#                               ${XDG_DATA_HOME:-~/.local/share}/harbrook/) and
#                               show its status and the output window
#   scripts/run.sh ARGS...      scchost ARGS... (e.g. caps, shell, status -v),
#                               run in the folder it was started from, so that
#                               ./scchost.project and relative paths are the
#                               user's
set -euo pipefail
start="$PWD"
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
echo "== building the release host (the first time takes a few minutes)"
cmake --build --preset release --target scchost
host="$PWD/build/release/bin/scchost"

if [ $# -gt 0 ]; then
  cd "$start"
  exec "$host" "$@"
fi

data="${XDG_DATA_HOME:-$HOME/.local/share}/harbrook"
project="$data/sample.project"
mkdir -p "$data"
cd "$data"
if [ ! -f "$project" ]; then
  echo "== first run: a repository and a sample project in $data"
  "$host" --project "$project" bind --url "file://$data/repository" --module sample \
    --local "$data/sample" </dev/null
  # Some history and a few changes, so the status has something to show.
  printf 'int main() { return 0; }\n' >"$data/sample/main.c"
  printf 'all: main\n' >"$data/sample/Makefile"
  printf 'A sample project bound by Harbrook.\n' >"$data/sample/README"
  svn add -q "$data/sample/main.c" "$data/sample/Makefile" "$data/sample/README"
  svn commit -q -m "Sample project" "$data/sample"
  printf '/* edited */\n' >>"$data/sample/main.c"
  svn lock -q -m "working on it" "$data/sample/Makefile"
  printf 'scratch\n' >"$data/sample/notes.txt"
else
  echo "== reusing the sample project in $data"
fi
echo "== scchost status -v"
exec "$host" --project "$project" status -v

#!/bin/sh
# Adds the texts the sources pass to Tr() to SVN.pot (entries already there
# stay, so texts added ahead of their code are kept) and merges them into
# every language catalogue, where new entries wait for their translation.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
files=$(mktemp)
trap 'rm -f "$files"' EXIT
cd "$root"
for dir in src component; do
    if [ -d "$dir" ]; then
        find "$dir" -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' \)
    fi
done | LC_ALL=C sort >"$files"
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr \
    --join-existing --sort-output --package-name=Harbrook \
    --files-from="$files" --output="$here/SVN.pot"
for po in "$here"/*/LC_MESSAGES/SVN.po; do
    if [ -e "$po" ]; then
        msgmerge --quiet --update --backup=none --sort-output "$po" "$here/SVN.pot"
    fi
done

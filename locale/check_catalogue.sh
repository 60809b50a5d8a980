#!/bin/sh
# Fails when a text the sources pass to Tr() is missing from SVN.pot, or is
# not translated (or still fuzzy) in one of the language catalogues, or when a
# language catalogue lacks a translation of an entry of SVN.pot.
# Usage: check_catalogue.sh <locale folder> <source folder>...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
locale_dir=$1
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

find "$@" -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' \) |
    LC_ALL=C sort >"$work/files"
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr --force-po --no-location \
    --files-from="$work/files" --output="$work/fresh.pot"

"$here/catalogue_ids.sh" "$work/fresh.pot" >"$work/used"
"$here/catalogue_ids.sh" "$locale_dir/SVN.pot" >"$work/template"

status=0
report() {
    # $1: what is wrong, $2: file of msgids
    if [ -s "$2" ]; then
        status=1
        while IFS= read -r id; do
            printf '%s: %s\n' "$1" "$id"
        done <"$2"
    fi
}

LC_ALL=C comm -23 "$work/used" "$work/template" >"$work/missing"
report "missing from SVN.pot" "$work/missing"

found_language=0
for po in "$locale_dir"/*/LC_MESSAGES/SVN.po; do
    [ -e "$po" ] || continue
    found_language=1
    language=$(basename "$(dirname "$(dirname "$po")")")
    "$here/catalogue_ids.sh" "$po" --translated --no-fuzzy >"$work/translated"
    LC_ALL=C sort -u "$work/used" "$work/template" >"$work/wanted"
    LC_ALL=C comm -23 "$work/wanted" "$work/translated" >"$work/untranslated"
    report "not translated in $language" "$work/untranslated"
done
if [ "$found_language" -eq 0 ]; then
    echo "no language catalogue under $locale_dir"
    status=1
fi

if [ "$status" -ne 0 ]; then
    echo "catalogue check FAILED (run locale/update_catalogue.sh, then translate)"
else
    echo "catalogue check passed: $(wc -l <"$work/used") texts in the sources"
fi
exit "$status"

#!/bin/sh
# Prints the msgids of a catalogue file, one per line, escapes kept as they
# stand in the file, without the header. Options after the file go to
# msgattrib (e.g. --translated --no-fuzzy to keep only finished entries).
set -eu
file=$1
shift
msgattrib --no-obsolete --no-wrap "$@" "$file" |
    awk '
        function flush() { if (inid && id != "") print id; inid = 0 }
        /^msgid / { flush(); inid = 1; s = substr($0, 7); id = substr(s, 2, length(s) - 2); next }
        /^"/ && inid { id = id substr($0, 2, length($0) - 2); next }
        { flush() }
        END { flush() }
    ' | LC_ALL=C sort -u

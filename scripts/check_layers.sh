#!/bin/sh
# Fails when a source file includes a header of a layer above its own, so
# that every arrow between the libraries points one way (docs/architecture.md):
#   platform <- ui <- infra (with resources) <- tools <- provider <- branching <- dialogs
#   <- monitor <- exports
# and the component sees only the platform and the provider's client
# interfaces. "harbrook/" is the public interface header, open to all.
# Usage: check_layers.sh <source root>   (the folder holding src/ and component/)
set -eu
root=$1

allowed() {
    # $1: layer folder; answers the include roots it may use
    case "$1" in
        platform) echo "harbrook platform" ;;
        ui) echo "harbrook platform ui" ;;
        resources) echo "harbrook platform ui resources" ;;
        infra) echo "harbrook platform ui resources infra" ;;
        tools) echo "harbrook platform ui resources infra tools" ;;
        provider) echo "harbrook platform ui resources infra tools provider" ;;
        branching) echo "harbrook platform ui resources infra tools provider branching" ;;
        dialogs) echo "harbrook platform ui resources infra tools provider branching dialogs" ;;
        monitor) echo "harbrook platform ui resources infra tools provider branching dialogs monitor" ;;
        exports) echo "harbrook platform ui resources infra tools provider branching dialogs monitor exports" ;;
        component) echo "harbrook platform provider/client" ;;
    esac
}

status=0
for layer in platform ui resources infra tools provider branching dialogs monitor exports component; do
    if [ "$layer" = component ]; then
        folder=$root/component
    else
        folder=$root/src/$layer
    fi
    [ -d "$folder" ] || continue
    roots=$(allowed "$layer")
    # file:line:path of every quoted include with a folder in it
    found=$(grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+/[^"]+"' \
        --include='*.cpp' --include='*.h' "$folder" |
        sed -E 's/#[[:space:]]*include[[:space:]]+"([^"]+)"$/\1/; s/:[[:space:]]+/:/') || true
    [ -n "$found" ] || continue
    while IFS= read -r entry; do
        header=${entry##*:}
        place=${entry%:*}
        ok=0
        for allowed_root in $roots; do
            case "$header" in
                "$allowed_root"/*) ok=1 ;;
            esac
        done
        if [ "$ok" -eq 0 ]; then
            echo "$place: $layer includes $header"
            status=1
        fi
    done <<LIST
$found
LIST
done
exit $status

#!/usr/bin/env bash
# No executable or library of the build loads libraries from the folder it is started in: no
# RUNPATH or RPATH entry is empty or relative ($ORIGIN names the file's own folder and is
# fine), and the game started from a folder holding a garbage libQt6Core.so.6 still runs.
# Usage: check_runpath.sh BUILD_DIR GAME
set -uo pipefail
build=$1 game=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
checked=0
while IFS= read -r -d '' f; do
    head -c 4 "$f" | grep -q $'\x7fELF' || continue
    checked=$((checked + 1))
    paths=$(readelf -d "$f" 2>/dev/null | sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]$/\2/p')
    [ -z "$paths" ] && continue
    IFS=: read -r -a entries <<<"$paths:"   # the trailing ":" keeps a last empty entry
    [[ "$paths" == *: || "$paths" == :* || "$paths" == *::* ]] && fail "$f: an empty RUNPATH entry: [$paths]"
    for e in "${entries[@]}"; do
        [[ -z "$e" || "$e" == /* || "$e" == '$ORIGIN'* ]] || fail "$f: a relative RUNPATH entry '$e'"
    done
done < <(find "$build" -type f -perm -u+x \( -name '*.so*' -o ! -name '*.*' \) -not -path '*/CMakeFiles/*' -print0)
[ "$checked" -gt 0 ] || fail "no executable found under $build"
printf 'garbage' >"$work/libQt6Core.so.6"
(cd "$work" && "$game" --version) >"$work/out" 2>&1 || fail "started beside a garbage libQt6Core.so.6: $(cat "$work/out")"
echo "RUNPATH: $checked files checked, none reads the start folder; the game runs beside a garbage Qt library"

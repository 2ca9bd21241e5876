#!/usr/bin/env bash
# The README's install, package and uninstall steps in a row: cmake --install into a prefix
# that already holds other programs' files, then the Debian package made from the same build
# folder, then scripts/uninstall. The package must leave the build folder's record of the
# install alone, and the uninstall must remove every file the install wrote and nothing else:
# the prefix keeps exactly the other programs' files, and the folders they were in, and the
# empty folders it had before (a fresh /usr/local's bin, games and share/man, with man ->
# share/man). Last, an install into a prefix that did not exist: after the uninstall it is gone,
# and so is the parent the install had to make for it.
# Usage: check_uninstall.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source=$1 build=$2
work=$(mktemp -d)
manifest=$build/install_manifest.txt
saved=$work/saved_manifest
trap '[ -e "$saved" ] && cp -p "$saved" "$manifest"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# This test makes the build folder's record its own for a while; the developer's is put back.
[ -e "$manifest" ] && cp -p "$manifest" "$saved"

prefix=$work/prefix
mkdir -p "$prefix/bin" "$prefix/share/applications" "$prefix/share/doc/other"
echo other >"$prefix/bin/other"
echo other >"$prefix/share/applications/other.desktop"
echo other >"$prefix/share/doc/other/copyright"
mkdir -p "$prefix/games" "$prefix/share/man" "$prefix/share/icons/hicolor"
ln -s share/man "$prefix/man"
(cd "$prefix" && find . | sort) >"$work/before"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
[ -x "$prefix/bin/quorvix" ] || fail "the install wrote no bin/quorvix"
cp "$manifest" "$work/recorded"
grep -qx "$prefix/bin/quorvix" "$work/recorded" || fail "the record lacks bin/quorvix: $(cat "$work/recorded")"

if command -v dpkg-shlibdeps >/dev/null; then
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 \
        || fail "cpack: $(cat "$work/cpack.log")"
    cmp -s "$manifest" "$work/recorded" || fail "making the package rewrote install_manifest.txt: $(head -3 "$manifest")"
fi

"$source/scripts/uninstall" "$prefix" "$build" >"$work/uninstall.log" 2>&1 || fail "scripts/uninstall: $(cat "$work/uninstall.log")"
(cd "$prefix" && find . | sort) >"$work/after"
diff "$work/before" "$work/after" >"$work/diff" || fail "the prefix is not as before the install: $(cat "$work/diff")"
while read -r f; do
    [ ! -e "$f" ] && [ ! -L "$f" ] || fail "left behind: $f"
done <"$work/recorded"

fresh=$work/new/prefix
cmake --install "$build" --prefix "$fresh" >"$work/install.log" || fail "cmake --install into a new prefix: $(cat "$work/install.log")"
[ -x "$fresh/bin/quorvix" ] || fail "the install wrote no bin/quorvix into the new prefix"
"$source/scripts/uninstall" "$fresh" "$build" >"$work/uninstall.log" 2>&1 || fail "scripts/uninstall: $(cat "$work/uninstall.log")"
[ ! -e "$work/new" ] || fail "the new prefix's folders stayed: $(cd "$work/new" && find . | head -5)"
echo "uninstall: every installed file and made folder gone, the other files, the folders there before and the install record untouched"

#!/usr/bin/env bash
# Builds the Debian package with CPack from the build folder, checks its name, its fields and
# its file list, and runs lintian on it where lintian is installed (errors fail the test;
# warnings are printed).
# Usage: check_debian_package.sh BUILD_DIR APP_ID VERSION
set -uo pipefail
build=$1 id=$2 version=$3
command -v dpkg-shlibdeps >/dev/null || { echo "SKIP: dpkg-shlibdeps (dpkg-dev) is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=$work/quorvix_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack wrote: $(ls "$work")"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
expected=(/usr/bin/quorvix
          /usr/share/applications/$id.desktop
          /usr/share/metainfo/$id.metainfo.xml
          /usr/share/icons/hicolor/scalable/apps/$id.svg
          /usr/share/man/man6/quorvix.6.gz
          /usr/share/quorvix/QX-Manual-es.txt /usr/share/quorvix/QX-Manual-en.txt
          /usr/share/doc/quorvix/copyright)
for size in 16 32 48 64 128 256; do expected+=(/usr/share/icons/hicolor/${size}x${size}/apps/$id.png); done
for f in "${expected[@]}"; do
    grep -qx "$f" "$work/files" || fail "the package lacks $f"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorvix ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
field Depends | grep -q "libqt6widgets6" || fail "Depends lacks the Qt libraries (shlibdeps): $(field Depends)"
field Depends | grep -q "libqt6multimedia6" || fail "Depends lacks Qt Multimedia for the sound player: $(field Depends)"
field Depends | grep -q "libqt6websockets6" || fail "Depends lacks Qt WebSockets for the browser players: $(field Depends)"
field Depends | grep -q "libqrencode4" || fail "Depends lacks libqrencode for the host window's QR code: $(field Depends)"
field Depends | grep -q "fonts-quicksand" || fail "Depends lacks the rounded font: $(field Depends)"
field Recommends | grep -q "gstreamer1.0-plugins-base" || fail "Recommends: $(field Recommends)"
field Recommends | grep -q "xdg-utils" || fail "Recommends xdg-utils: $(field Recommends)"
# The word lists that --import turns into topics.
field Suggests | grep -q "kdeedu-kvtml-data" || fail "Suggests: $(field Suggests)"

if command -v lintian >/dev/null; then
    lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" | tee "$work/lintian"
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors"
else
    echo "lintian is not installed: not run"
fi
echo "package: $(basename "$deb") holds every file; fields in order"

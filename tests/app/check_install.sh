#!/usr/bin/env bash
# Installs the build into a temporary prefix, finds every file an install ships, validates the
# desktop entry and the AppStream metadata, checks that the game's libraries are all there, and
# starts the installed game (offscreen) to see it keep the player's files in the per-user data
# folder, not beside the executable.
# Usage: check_install.sh BUILD_DIR APP_ID VERSION
set -uo pipefail
build=$1 id=$2 version=$3
work=$(mktemp -d)
game_pid=
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix=$work/prefix

# The component keeps this install out of the build folder's install_manifest.txt (the player's own).
cmake --install "$build" --prefix "$prefix" --component Unspecified >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
expected=(bin/quorvix
          share/applications/$id.desktop
          share/metainfo/$id.metainfo.xml
          share/icons/hicolor/scalable/apps/$id.svg
          share/man/man6/quorvix.6.gz
          share/quorvix/QX-Manual-es.txt share/quorvix/QX-Manual-en.txt
          share/doc/quorvix/copyright
          share/doc/quorvix/changelog.gz)
for size in 16 32 48 64 128 256; do
    expected+=(share/icons/hicolor/${size}x${size}/apps/$id.png)
    file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" \
        || fail "the ${size}x${size} icon is not a $size-pixel PNG"
done
for f in "${expected[@]}"; do
    [ -s "$prefix/$f" ] || fail "missing $f"
done
[ -x "$prefix/bin/quorvix" ] || fail "bin/quorvix is not executable"
! ldd "$prefix/bin/quorvix" | grep "not found" || fail "the game's libraries are missing"
[ -z "$(find "$prefix" -name '*.so*')" ] || fail "an install of the game ships a library: $(find "$prefix" -name '*.so*')"
for manual in "$prefix"/share/quorvix/QX-Manual-e[sn].txt; do
    iconv -f UTF-8 -t UTF-8 "$manual" >/dev/null || fail "$manual is not UTF-8"
done
grep -q "^Exec=quorvix$" "$prefix/share/applications/$id.desktop" || fail "Exec is not quorvix"
grep -q "^Categories=Game;LogicGame;$" "$prefix/share/applications/$id.desktop" || fail "Categories"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" || fail "no release $version"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metadata names no GPL"
grep -q "^License: GPL-3+$" "$prefix/share/doc/quorvix/copyright" || fail "the copyright file names no GPL"
zcat "$prefix/share/man/man6/quorvix.6.gz" | grep -q '^\.TH QUORVIX 6' || fail "the manual page is not section 6"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
"$prefix/bin/quorvix" --version | grep -qx "Quorvix $version" || fail "the installed game's --version"

# The installed game, started as from the desktop menu: its first start-up writes the settings
# and the sample topic into ~/.local/share/Quorvix ($XDG_DATA_HOME/Quorvix).
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
(cd "$work" && exec env HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=offscreen "$prefix/bin/quorvix" >"$work/game.log" 2>&1) &
game_pid=$!
for _ in $(seq 300); do   # a generous bound of 30 s, left as soon as the file is there
    [ -s "$work/data/Quorvix/QX-Config.ini" ] && [ -s "$work/data/Quorvix/Temas/DEMO.txt" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the installed game ended: $(cat "$work/game.log")"
    sleep 0.1
done
[ -s "$work/data/Quorvix/QX-Config.ini" ] || fail "no settings in the per-user folder: $(ls -R "$work/data" 2>&1)"
kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=
[ -z "$(ls "$prefix/bin" | grep -v '^quorvix$')" ] || fail "files beside the installed executable: $(ls "$prefix/bin")"
echo "install: every file in place, both validators pass, the player's files in the per-user folder"

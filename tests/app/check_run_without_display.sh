#!/usr/bin/env bash
# scripts/run with no display: one line in the terminal's language saying to run it from a
# desktop session, a failing status, and nothing installed or built before it (the package
# and build tools are stand-ins here that note any call).
# Usage: check_run_without_display.sh SOURCE_DIR
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir "$work/tools"
for tool in cmake ninja dpkg-query apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$work/called" >"$work/tools/$tool"
    chmod +x "$work/tools/$tool"
done

# The locale variables as a terminal sets them, and the language the line must be in.
while IFS='|' read -r lc_all lc_messages lang expected; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/tools:$PATH" \
        LC_ALL="$lc_all" LC_MESSAGES="$lc_messages" LANG="$lang" \
        "$source/scripts/run" >"$work/out" 2>"$work/err"
    status=$?
    # bash's own complaint about a locale this machine lacks is not the script's line.
    sed -i '/^bash: warning: setlocale: /d' "$work/err"
    [ "$status" -ne 0 ] || fail "LANG=$lang: scripts/run ended well without a display"
    [ ! -s "$work/out" ] || fail "LANG=$lang: it wrote to the standard output: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "LANG=$lang: not one line: $(cat "$work/err")"
    grep -q "$expected" "$work/err" || fail "LANG=$lang LC_ALL=$lc_all LC_MESSAGES=$lc_messages: not '$expected': $(cat "$work/err")"
    [ ! -e "$work/called" ] || fail "LANG=$lang: it went on to install or build: $(cat "$work/called")"
done <<'CASES'
||es_ES.UTF-8|ejecútalo en una terminal de una sesión de escritorio
||en_US.UTF-8|run it from a terminal in a desktop session
|||run it from a terminal in a desktop session
||C.UTF-8|run it from a terminal in a desktop session
es_MX.UTF-8||en_US.UTF-8|sesión de escritorio
|es_AR.UTF-8|en_US.UTF-8|sesión de escritorio
en_GB.UTF-8||es_ES.UTF-8|desktop session
CASES
echo "run without a display: one line in the terminal's language, nothing built"

#!/usr/bin/env bash
# The command line answers with no display at all: --help and --version on standard output,
# an unknown option and an impossible --folder on standard error with their exit statuses,
# and never a word from the windowing system (no QApplication was made).
# Usage: check_command_line.sh QUORVIX
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# No DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM: a bare terminal.
# (A sanitizer build keeps its options.)
run() { env -i PATH=/usr/bin:/bin HOME="$work/home" ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} "$game" "$@" >"$work/out" 2>"$work/err"; echo $? >"$work/rc"; }
expect() {  # expect STATUS STDOUT-PATTERN STDERR-PATTERN (an empty pattern: nothing at all)
    local rc; rc=$(cat "$work/rc")
    [ "$rc" = "$1" ] || fail "exit status $rc, expected $1; stderr: $(cat "$work/err")"
    for stream in out err; do
        local pattern=$2; [ $stream = err ] && pattern=$3
        if [ -z "$pattern" ]; then
            [ ! -s "$work/$stream" ] || fail "unexpected std$stream: $(cat "$work/$stream")"
        else
            grep -q -- "$pattern" "$work/$stream" || fail "std$stream lacks '$pattern': $(cat "$work/$stream")"
        fi
    done
    ! grep -qi "display\|platform plugin\|xcb" "$work/err" || fail "the windowing system was asked: $(cat "$work/err")"
}

run --help;            expect 0 "^Usage: quorvix \[options\]" ""
grep -q -- "--folder <DIR>" "$work/out" || fail "--help does not list --folder"
run --version;         expect 0 "^Quorvix 6.0.35$" ""
[ "$(cat "$work/out")" = "Quorvix 6.0.35" ] || fail "--version printed: $(cat "$work/out")"
run --no-such-option;  expect 2 "" "Unknown option 'no-such-option'"
grep -q "^Usage: quorvix" "$work/err" || fail "the refusal does not show the usage"
run stray;             expect 2 "" "Unexpected argument 'stray'"
touch "$work/file"
run --folder "$work/file/inside"; expect 1 "" "cannot use the folder \"$work/file/inside\""
# A Spanish terminal: the help, the refusals and the folder's error in Spanish.
run_es() { env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=es_ES.UTF-8 ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} "$game" "$@" >"$work/out" 2>"$work/err"; echo $? >"$work/rc"; }
run_es --help;           expect 0 "^Uso: quorvix \[opciones\]" ""
grep -q -- "--folder <CARPETA>" "$work/out" && grep -q "^Opciones:" "$work/out" || fail "the Spanish help: $(cat "$work/out")"
run_es --no-such-option; expect 2 "" "Opción desconocida 'no-such-option'"
run_es stray;            expect 2 "" "Argumento inesperado 'stray'"
run_es --folder "$work/file/inside"; expect 1 "" "no se puede usar la carpeta \"$work/file/inside\""
env -i PATH=/usr/bin:/bin LANGUAGE=es LANG=C "$game" --help | grep -q "^Uso: quorvix" || fail "LANGUAGE=es does not speak Spanish"
echo "command line: all cases behave"

# Sourced by the checks that run the executable on a bare terminal (env -i: no display, a home
# of its own, the language in $lang): a work folder removed at exit, and helpers that run the
# game and judge its status and what it printed. The caller sets $game.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

lang=es_ES.UTF-8
run() { env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=$lang ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} "$game" "$@" >"$work/out" 2>"$work/err"; echo $? >"$work/rc"; }
status() { [ "$(cat "$work/rc")" = "$1" ] || fail "exit status $(cat "$work/rc"), expected $1; stderr: $(cat "$work/err")"; }
says() { grep -qF -- "$2" "$work/$1" || fail "std$1 lacks '$2': $(cat "$work/$1")"; }
no_window() { ! grep -qi "display\|platform plugin\|xcb" "$work/err" || fail "the windowing system was asked: $(cat "$work/err")"; }

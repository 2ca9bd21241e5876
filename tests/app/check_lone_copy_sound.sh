#!/usr/bin/env bash
# A copy of the executable alone in an empty folder is the whole game, sounds included: started
# under its own Xvfb with a sound server of its own (tests/support/with_sound_server.sh), it is
# played to a new game as a player would (A for arcade, Enter on the topic, Enter to play),
# and the sound server must see the game's sound arrive.
# Usage: check_lone_copy_sound.sh GAME
set -uo pipefail
game=$1
for tool in xvfb-run xdotool pactl; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ -z "${QX_INSIDE:-}" ]; then
    export QX_INSIDE=1
    exec xvfb-run -a "$(dirname "$0")/../support/with_sound_server.sh" "$0" "$@"
fi
work=$(mktemp -d)
game_pid= watch_pid=
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; [ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && cat "$work/game.log"; exit 1; }
mkdir "$work/lone" && cp "$game" "$work/lone/quorvix"
# The server reports every new playback stream; the game's first sound is one.
pactl subscribe >"$work/events" 2>&1 &
watch_pid=$!
(cd "$work/lone" && exec env -u QT_QPA_PLATFORM ./quorvix >"$work/game.log" 2>&1) &
game_pid=$!
# Keys go to the window that has the focus; a key typed while a screen hands over to the next is
# lost, so each is typed again until what it leads to has happened (bounded: 30 s).
keep_typing() {   # KEY CHECK...: types KEY until CHECK succeeds
    local key=$1; shift
    for _ in $(seq 60); do
        "$@" && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
        xdotool key "$key"
        for _ in 1 2 3 4 5; do "$@" && return 0; sleep 0.1; done
    done
    return 1
}
arcade() { xdotool search --onlyvisible --name "Modo arcade" >/dev/null; }
sounded() { grep -q "'new' on sink-input" "$work/events"; }
timeout 30 xdotool search --sync --onlyvisible --name "Quorvix" >/dev/null || fail "no window"
keep_typing a arcade || fail "the arcade game screen did not open"
# Enter takes the topic, then starts a game, whose first sound plays.
keep_typing Return sounded || fail "no sound reached the sound server"
[ "$(ls "$work/lone" | grep -v -e '^quorvix$' -e '^QX-Config.ini$' -e '^Temas$')" = "" ] || fail "unexpected files: $(ls "$work/lone")"
echo "a lone copy of the game played a sound"

#!/usr/bin/env bash
# The record's figures and history on a bare terminal (no DISPLAY, no QT_QPA_PLATFORM): --stats
# prints the summary and the table of topics in the terminal's language, --stats --csv FILE
# writes every game as UTF-8 CSV with a header row ("-": standard output); an empty folder has no game (and gets no
# file), a damaged record is said on stderr with status 1 and left as it was, and --csv
# without --stats is a usage error (status 2).
# Usage: check_stats.sh QUORVIX RECORD_GAMES
set -uo pipefail
game=$1
record_games=$2
. "$(dirname "$0")/../support/terminal_checks.sh"

mkdir -p "$work/player"
# Five games of one topic: won, won, lost, won, won with 1 to 5 strikes and 1 to 5 points.
env -i PATH=/usr/bin:/bin LANG=$lang QT_QPA_PLATFORM=offscreen "$record_games" "$work/player" 5 "ÑANDÚES" >/dev/null \
    || fail "the helper recorded nothing"

run --folder "$work/player" --stats
status 0; no_window
for line in "Partidas: 5" "Victorias: 4" "Victorias en %: 80" "Racha actual: 2" "Mejor racha: 2" \
            "Mejor puntuación: 1050" \
            "Victorias con 0 errores: 0; con 1: 1; con 2: 1; con 3: 0; con 4: 1; con 5: 1 (la última partida, con 5)."; do
    says out "$line"
done
grep -qE '^ÑANDÚES +5 +4 +5$' "$work/out" || fail "no topic row: $(cat "$work/out")"

lang=en_GB.UTF-8
run --folder "$work/player" --stats
status 0; says out "Win %: 80"; says out "Current streak: 2"

run --folder "$work/player" --stats --csv "$work/games.csv"
status 0; no_window
says out "5 games written to"
[ "$(head -1 "$work/games.csv")" = $'when,language,mode,topic,phrase,result,strikes,points,score,seconds,hard,infinite,clock,hidden_letters,first_letter\r' ] \
    || fail "header: $(head -1 "$work/games.csv" | od -c | head -3)"
[ "$(wc -l <"$work/games.csv")" = 6 ] || fail "rows: $(cat "$work/games.csv")"
grep -q ',es,arcade,ÑANDÚES,PARTIDA 3,lost,3,3,1030,0,0,0,0,0,0' "$work/games.csv" || fail "third game: $(cat "$work/games.csv")"
iconv -f UTF-8 -t UTF-8 "$work/games.csv" >/dev/null || fail "not UTF-8"

# "-" is standard output, the count on standard error; a standard output that cannot take it
# (a full device) is a failure, never "written".
run --folder "$work/player" --stats --csv -
status 0; says err "5 games written to standard output"
[ "$(head -1 "$work/out" | tr -d '\r')" = "when,language,mode,topic,phrase,result,strikes,points,score,seconds,hard,infinite,clock,hidden_letters,first_letter" ] \
    || fail "standard output: $(head -2 "$work/out")"
env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=$lang ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
    "$game" --folder "$work/player" --stats --csv - >/dev/full 2>"$work/err"
[ $? = 1 ] || fail "a full standard output was taken for written: $(cat "$work/err")"
says err "Could not write to standard output"

lang=es_ES.UTF-8
mkdir -p "$work/empty"
run --folder "$work/empty" --stats
status 0; says out "Aún no hay partidas registradas."
[ -z "$(ls -A "$work/empty")" ] || fail "--stats wrote into an empty folder: $(ls -A "$work/empty")"

mkdir -p "$work/damaged"
head -c 5000 /dev/urandom >"$work/damaged/QX-Stats.sqlite"
cp "$work/damaged/QX-Stats.sqlite" "$work/copy"
run --folder "$work/damaged" --stats
status 1; no_window
says err "está dañado"
cmp -s "$work/damaged/QX-Stats.sqlite" "$work/copy" || fail "--stats changed the damaged file"

run --folder "$work/player" --csv "$work/x.csv"
status 2; says err "--csv va con --stats"
echo "ok"

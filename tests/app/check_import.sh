#!/usr/bin/env bash
# The import runs on a bare terminal (no DISPLAY, no QT_QPA_PLATFORM): a vocabulary file and
# a plain list become topic files in the player's folder given by --folder; broken XML and a
# missing file answer with status 1 and write nothing; --import alone is a usage error; with
# Debian's vocabulary files installed, all the Spanish and English ones import.
# The report speaks the terminal's language. Two imports at once into one folder keep both
# topics; control characters from a list reach the terminal escaped; a file that claims no
# size (/proc/self/pagemap) still meets the size limit.
# Usage: check_import.sh QUORVIX VOCABULARY.kvtml
set -uo pipefail
game=$1
vocabulary=$2
. "$(dirname "$0")/../support/terminal_checks.sh"

printf '# Frutas\nmanzana verde\npi\xc3\xb1a\ncaf\xc3\xa9-bar\n' >"$work/frutas.txt"
run --folder "$work/player" --import "$vocabulary" "$work/frutas.txt"
status 0; no_window
says out 'Tema "ANIMALES DE GRANJA" (4 frases) escrito en '"$work/player/Temas/ANIMALES DE GRANJA.txt"
says out 'Tema "FRUTAS" (2 frases) escrito en '"$work/player/Temas/FRUTAS.txt"
says out "$work/frutas.txt:4: \"café-bar\" omitida: '-' no se puede adivinar en el juego"
cmp -s "$work/player/Temas/FRUTAS.txt" <(printf 'FRUTAS [espa\xf1ol]\r\nmanzana verde\r\npi\xf1a\r\n') \
    || fail "FRUTAS.txt holds: $(od -c "$work/player/Temas/FRUTAS.txt")"

printf '<?xml version="1.0"?>\n<kvtml version="2.0"><entries>\n' >"$work/broken.kvtml"
run --folder "$work/other" --import "$work/broken.kvtml" "$work/missing.txt"
status 1; no_window
says err "$work/broken.kvtml: no es XML bien formado (línea 3"
says err "$work/missing.txt: no se puede leer"
[ -z "$(ls -A "$work/other")" ] || fail "a failed import wrote: $(ls -R "$work/other")"

run --folder "$work/player" --import
status 2; no_window
says err "La opción --import necesita al menos un archivo."

# An English terminal gets the same report in English.
lang=C.UTF-8
run --folder "$work/english" --import "$work/frutas.txt"
status 0
says out 'Topic "FRUTAS" (2 phrases) written to '"$work/english/Temas/FRUTAS.txt"
says out "$work/frutas.txt:4: \"café-bar\" left out: '-' cannot be guessed in the game"
run --folder "$work/player" --import /proc/self/pagemap
status 1; no_window
says err "/proc/self/pagemap: too large for a word list (over 16 MiB)"

# ESC and BEL in the entries and the file's name: escaped, never sent to the terminal raw.
hostile=$work/$'t\e]0;owned\a.txt'
printf 'uno\ndos\n\e[2Jborra\x07\n' >"$hostile"
run --folder "$work/hostile" --import "$hostile"
status 0
! grep -q $'[\e\a]' "$work/out" "$work/err" || fail "a control character reached the terminal: $(od -c "$work/out" | head)"
says out '\x1B]0;owned\x07.txt:3: "\x1B[2Jborra\x07" left out: U+001B cannot be guessed in the game'

# Two imports at once into one folder, again and again: both topics every time.
printf 'mesa\nsilla\n' >"$work/a.txt"; mkdir -p "$work/b"; printf 'cama\nsofa\n' >"$work/b/a.txt"
for round in $(seq 20); do
    both=$work/both$round
    env -i PATH=/usr/bin:/bin HOME="$work/home" ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} "$game" --folder "$both" --import "$work/a.txt" >/dev/null 2>&1 &
    env -i PATH=/usr/bin:/bin HOME="$work/home" ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} "$game" --folder "$both" --import "$work/b/a.txt" >/dev/null 2>&1 &
    wait
    [ "$(ls "$both/Temas" | wc -l)" -eq 2 ] || fail "round $round: two imports at once left $(ls "$both/Temas")"
    grep -q '^mesa' "$both"/Temas/*.txt && grep -q '^cama' "$both"/Temas/*.txt \
        || fail "round $round: a topic was lost: $(cat "$both"/Temas/*.txt)"
done
lang=es_ES.UTF-8

if compgen -G "/usr/share/apps/kvtml/es/*.kvtml" >/dev/null; then
    run --folder "$work/debian" --import /usr/share/apps/kvtml/es/*.kvtml /usr/share/apps/kvtml/en/*.kvtml
    status 0; no_window
    [ ! -s "$work/err" ] || fail "Debian's files: $(cat "$work/err")"
    spanish=$(ls "$work/debian/Temas" | wc -l); english=$(ls "$work/debian/Topics" | wc -l)
    [ "$spanish" -ge 18 ] && [ "$english" -ge 18 ] || fail "Debian's files gave $spanish Spanish and $english English topics"
    echo "Debian's vocabulary: $spanish Spanish topics, $english English topics"
fi
echo "import: all cases behave"

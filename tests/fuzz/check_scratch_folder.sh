#!/usr/bin/env bash
# A fuzz target's seed run where /dev/shm exists but cannot be written (a read-only tmpfs laid
# over it in a mount namespace of this test's own): it works in TMPDIR and says so; with TMPDIR
# unwritable too it stops with a line naming both folders, not with a bare abort.
# Usage: check_scratch_folder.sh SEEDS_EXECUTABLE CORPUS
set -uo pipefail
seeds=$1 corpus=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v unshare >/dev/null || fail "unshare (util-linux) is missing"
unshare -rm true 2>/dev/null || fail "this machine refuses a mount namespace (unshare -rm), which the test lays its read-only /dev/shm in"
mkdir "$work/tmp"

# run TMPDIR: the seed run with a read-only /dev/shm; its output in $work/log.
run() {
    unshare -rm sh -c 'mount -t tmpfs -o ro quorvix-ro-shm /dev/shm && exec env TMPDIR="$1" "$2" "$3"' \
        sh "$1" "$seeds" "$corpus" >"$work/log" 2>&1
}
run "$work/tmp" || fail "the seed run failed with /dev/shm read-only: $(tail -5 "$work/log")"
grep -q "scratch folder is in $work/tmp" "$work/log" || fail "it did not say it used TMPDIR: $(tail -5 "$work/log")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the scratch folder stayed behind in TMPDIR: $(ls -A "$work/tmp")"

run "$work/tmp/none"
status=$?
[ "$status" -eq 1 ] || fail "with no folder to write, the status is $status, not 1: $(tail -5 "$work/log")"
grep -q "/dev/shm (.*) and the temporary folder $work/tmp/none" "$work/log" || fail "the line names not both folders: $(tail -5 "$work/log")"
echo "fuzz scratch folder: TMPDIR when /dev/shm is read-only, a clear line when neither can be written"

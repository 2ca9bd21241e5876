#!/usr/bin/env bash
# scripts/build on a machine that lacks packages, with a fake PATH: dpkg-query reports every
# package missing and the user is not root. Without sudo it must stop with one line naming
# the packages and the exact command for root; with sudo, apt-get must be reached through
# the non-interactive front end. Nothing is installed or built: apt-get, sudo and cmake are
# fakes that write down how they were called.
# Usage: check_first_run.sh SOURCE_DIR
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

bin=$work/bin
mkdir -p "$bin"
for tool in bash dirname grep cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!/bin/bash\necho "not installed"\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/bash\necho 1000\n' >"$bin/id"
printf '#!/bin/bash\necho "$*" >>%q\n' "$work/calls" >"$bin/cmake"
chmod +x "$bin"/*

# No sudo on the PATH.
PATH=$bin bash "$source/scripts/build" --set run "$work/build" >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -ne 0 ] || fail "scripts/build went on without its packages"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line: $(cat "$work/err")"
grep -q "^Missing Debian packages: build-essential .*fonts-quicksand" "$work/err" || fail "no list: $(cat "$work/err")"
grep -q "As root, run: apt-get update && apt-get install -y --no-install-recommends build-essential .*fonts-comic-neue$" \
    "$work/err" || fail "no command for root: $(cat "$work/err")"
grep -q "lintian" "$work/err" && fail "the run set asks for a test package"
[ ! -e "$work/calls" ] || fail "it built anyway: $(cat "$work/calls")"

# The test set adds the test tools.
PATH=$bin bash "$source/scripts/build" --set test "$work/build" 2>"$work/err"
grep -q "desktop-file-utils appstream lintian dpkg-dev fakeroot file xvfb xauth" "$work/err" \
    || fail "the test set: $(cat "$work/err")"

# With sudo: apt-get through sudo and env with the non-interactive front end, then the build.
printf '#!/bin/bash\necho "sudo $*" >>%q\n' "$work/calls" >"$bin/sudo"
chmod +x "$bin/sudo"
PATH=$bin bash "$source/scripts/build" --set run "$work/build" >"$work/out" 2>"$work/err" || fail "with sudo: $(cat "$work/err")"
grep -q "^sudo -n env DEBIAN_FRONTEND=noninteractive apt-get update" "$work/calls" || fail "no update: $(cat "$work/calls")"
grep -q "^sudo -n env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends build-essential" \
    "$work/calls" || fail "no install: $(cat "$work/calls")"
grep -q "^--build $work/build" "$work/calls" || fail "no build after the install: $(cat "$work/calls")"

# A sudo that wants a password (or refuses this user) and no terminal to ask on: the same one
# line as without sudo, no prompt, nothing run through it but the check, nothing built.
rm -f "$work/calls"
printf '#!/bin/bash\necho "sudo $*" >>%q\n[ "$1" = -n ] && { echo "sudo: a password is required" >&2; exit 1; }\n' \
    "$work/calls" >"$bin/sudo"
PATH=$bin bash "$source/scripts/build" --set run "$work/build" </dev/null >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a sudo that asks for a password: status $rc"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a sudo that asks for a password: not one line: $(cat "$work/err")"
grep -q "^Missing Debian packages: build-essential .*As root, run: apt-get update && apt-get install" "$work/err" \
    || fail "a sudo that asks for a password: $(cat "$work/err")"
[ "$(cat "$work/calls")" = "sudo -n true" ] || fail "sudo was used beyond the check: $(cat "$work/calls")"
echo "first run: one line without sudo or with a sudo that asks; apt-get through sudo -n env DEBIAN_FRONTEND=noninteractive"

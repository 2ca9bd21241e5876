#!/usr/bin/env bash
# scripts/ctest-all, which scripts/test and CI run the tests with, on small projects of its own:
# a run where a test was skipped (SKIP_RETURN_CODE) or disabled fails and names it with its
# reason, though CTest calls it "100% tests passed"; a failing test fails it; a run in which
# every test ran and passed passes.
# Usage: check_every_test_runs.sh SOURCE_DIR
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# project NAME EXPECTED_STATUS TESTS...: each test is "name|command[|property=value]".
project() {
    local name=$1 expected=$2
    shift 2
    mkdir -p "$work/$name"
    {
        echo "cmake_minimum_required(VERSION 3.16)"
        echo "project($name NONE)"
        echo "enable_testing()"
        for t in "$@"; do
            IFS='|' read -r tname command property <<<"$t"
            echo "add_test(NAME $tname COMMAND sh -c \"$command\")"
            [ -z "$property" ] || echo "set_tests_properties($tname PROPERTIES ${property/=/ })"
        done
    } >"$work/$name/CMakeLists.txt"
    cmake -S "$work/$name" -B "$work/$name/build" >/dev/null || fail "$name: cmake"
    "$source/scripts/ctest-all" "$work/$name/build" >"$work/$name.log" 2>&1
    local status=$?
    if [ "$expected" = 0 ]; then
        [ "$status" -eq 0 ] || fail "$name: failed though every test passed: $(cat "$work/$name.log")"
    else
        [ "$status" -ne 0 ] || fail "$name: passed: $(cat "$work/$name.log")"
    fi
}

project all_pass 0 "one|true" "two|true"
project one_fails 1 "one|true" "two|false"
project one_skipped 1 "one|true" "two|echo 'SKIP: pulseaudio is not installed'; exit 77|SKIP_RETURN_CODE=77"
grep -q "two did not run: SKIP: pulseaudio is not installed" "$work/one_skipped.log" \
    || fail "the skipped test is not named with its reason: $(cat "$work/one_skipped.log")"
project one_disabled 1 "one|true" "two|true|DISABLED=TRUE"
grep -q "two did not run" "$work/one_disabled.log" || fail "the disabled test is not named: $(cat "$work/one_disabled.log")"
echo "ctest-all: a skipped or disabled test fails the run and is named; a run of passing tests passes"

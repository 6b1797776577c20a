#!/usr/bin/env bash
# What scripts/fuzz.sh makes of its arguments, through its --plan, which
# prints each target and its seconds and builds nothing.
set -u
fuzz="$1"
failed=0
expect() {
    local want="$1"
    shift
    local got
    got=$(bash "$fuzz" --plan "$@" 2>&1 | tr '\n' ' ')
    if [ "$got" != "$want" ]; then
        echo "fuzz.sh $*: got '$got', want '$want'" >&2
        failed=1
    fi
}
expect "reader_fuzzer 180 " reader
expect "reader_fuzzer 10 " 10 reader
expect "reader_fuzzer 180 run_fuzzer 180 " reader_fuzzer run
expect "reader_fuzzer 5 " --keep 5 reader
expect "No fuzz target fuzz/bogus_fuzzer.cpp " bogus
exit $failed

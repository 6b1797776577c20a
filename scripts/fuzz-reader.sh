#!/bin/sh
# Builds the reader's libFuzzer target with clang in its own build folder and
# runs it: scripts/fuzz-reader.sh [seconds] (default 180).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${VERISCRIBE_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-180}"
cxx="${CXX_FUZZ:-clang++-14}"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j8
mkdir -p "$build/corpus"
cp "$root"/fuzz/seeds/* "$build/corpus/"
exec "$build/reader_fuzzer" -max_total_time="$seconds" -max_len=20000 -rss_limit_mb=4096 \
    -print_final_stats=1 "$build/corpus"

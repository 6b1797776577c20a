#!/usr/bin/env bash
# Builds every libFuzzer target fuzz/<name>_fuzzer.cpp with clang and the
# sanitizers in its own build folder and runs each on its seeds:
#   scripts/fuzz.sh [--keep] [--plan] [SECONDS] [NAME...]   (default 180 s, every target)
# NAME is "run" or "run_fuzzer"; a first argument that is not a number is a
# NAME. --plan prints each target and its seconds and stops. Seeds are read from fuzz/seeds/<name>_fuzzer/; inputs found meanwhile go to a
# working corpus in the build folder, and with --keep those that add
# coverage are merged into the seeds. A crash, leak, sanitizer report or
# time-out fails the script; the input is left in build-fuzz/findings/<name>/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VERISCRIBE_FUZZ_BUILD:-$root/build-fuzz}"
cxx="${CXX_FUZZ:-clang++-14}"
jobs=$(nproc 2>/dev/null || echo 2)

keep=0
plan=0
while [ "${1:-}" = "--keep" ] || [ "${1:-}" = "--plan" ]; do
    [ "$1" = "--keep" ] && keep=1
    [ "$1" = "--plan" ] && plan=1
    shift
done
seconds=180
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds="$1"
    shift
fi

targets=()
for name in "$@"; do
    name="${name%_fuzzer}_fuzzer"
    if [ ! -f "$root/fuzz/$name.cpp" ]; then
        echo "No fuzz target fuzz/$name.cpp" >&2
        exit 2
    fi
    targets+=("$name")
done
if [ ${#targets[@]} -eq 0 ]; then
    for source in "$root"/fuzz/*_fuzzer.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
if [ "$plan" -eq 1 ]; then
    for name in "${targets[@]}"; do
        echo "$name $seconds"
    done
    exit 0
fi

packages=(cmake make pkg-config clang-14 libclang-rt-14-dev qt6-base-dev libhunspell-dev libxxhash-dev libabsl-dev libssl-dev
          hunspell-en-us hunspell-en-gb hunspell-fr hunspell-de-de hunspell-it)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs"

failed=()
for name in "${targets[@]}"; do
    seeds="$root/fuzz/seeds/$name"
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    mkdir -p "$seeds" "$corpus" "$findings"
    echo "== $name: ${seconds} s"
    # The working corpus comes first: libFuzzer writes new inputs there and
    # only reads the seeds.
    # A target's dictionary (fuzz/<name>.dict) gives libFuzzer the pieces of real pages.
    dict=()
    [ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
    if ! "$build/$name" -max_total_time="$seconds" -max_len=20000 -rss_limit_mb=4096 -timeout=30 \
        "${dict[@]}" -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds"; then
        failed+=("$name")
        continue
    fi
    if [ "$keep" -eq 1 ]; then
        # Cut to 2 KB: small seeds cover the same code and keep the tree light.
        "$build/$name" -merge=1 -max_len=2048 "$seeds" "$corpus" 2>&1 | tail -n 1
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]} (inputs in $build/findings/)" >&2
    exit 1
fi

#!/usr/bin/env bash
# Compares what two veriscribe binaries print over the same large generated
# site, byte for byte: the findings (standard output), the summary (standard
# error) and the exit status, for one job and for one job per core, as text
# and as JSON, with --suggest over a smaller part, and with --cache (a first
# run, then a second over the unchanged pages, then one after 1 % of them
# changed). Speed work must leave every one of them as it was.
#
#   bench/batch/compare_outputs.sh [options] BASELINE CANDIDATE
#     --site DIR          compare over these pages instead of a generated site
#     --megabytes N       size of the generated site (default 100)
#     --suggest-kb N      size of the part checked with --suggest, its smallest
#                         pages (default 300; suggestions take milliseconds each)
#     --bench-batch PATH  the bench_batch that generates the site
#                         (default: build/bin/bench_batch of this tree)
#     --keep DIR          work in DIR and keep the outputs there
#
# Also compares, within each program, one job against all jobs. Exits 0 when
# every output is identical (a suggestion list that differs while the
# findings do not is named but passes: Hunspell cuts a long search on a
# clock), 1 when one differs (each difference is named, with the first lines
# of its diff), 2 on a usage error.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
site=""
megabytes=100
suggest_kb=300
bench_batch="$root/build/bin/bench_batch"
keep=""

usage() {
    sed -n "2,22p" "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

while [[ $# -gt 0 ]]; do
    case "$1" in
    --site) site=${2:?--site needs a directory}; shift 2 ;;
    --megabytes) megabytes=${2:?--megabytes needs a number}; shift 2 ;;
    --suggest-kb) suggest_kb=${2:?--suggest-kb needs a number}; shift 2 ;;
    --bench-batch) bench_batch=${2:?--bench-batch needs a path}; shift 2 ;;
    --keep) keep=${2:?--keep needs a directory}; shift 2 ;;
    -h | --help) usage ;;
    -*) echo "unknown option '$1'" >&2; usage ;;
    *) break ;;
    esac
done
[[ $# -eq 2 ]] || usage
baseline=$(realpath "$1")
candidate=$(realpath "$2")
for program in "$baseline" "$candidate"; do
    [[ -x "$program" ]] || { echo "not an executable: $program" >&2; exit 2; }
done

if [[ -n "$keep" ]]; then
    work=$(realpath -m "$keep")
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
cd "$work"

# The pages are copied (or generated) below the working directory, so that
# both programs print the same relative paths.
rm -rf site part
if [[ -n "$site" ]]; then
    cp -r "$(realpath "$site")" site
else
    [[ -x "$bench_batch" ]] || { echo "no bench_batch at $bench_batch (build it, or pass --bench-batch)" >&2; exit 2; }
    "$bench_batch" --write-site site --megabytes "$megabytes" >/dev/null
fi
mapfile -t pages < <(find site -type f -name '*.htm*' | LC_ALL=C sort)
[[ ${#pages[@]} -gt 0 ]] || { echo "no page in the site" >&2; exit 2; }
mkdir -p part
part_pages=0 part_bytes=0
while read -r size page; do
    ((part_bytes + size <= suggest_kb * 1024)) || break
    mkdir -p "part/$(dirname "$page")"
    cp "$page" "part/$page"
    part_pages=$((part_pages + 1)) part_bytes=$((part_bytes + size))
done < <(find site -type f -name '*.htm*' -printf '%s %p\n' | LC_ALL=C sort -n)
jobs=$(nproc)
echo "site: ${#pages[@]} pages, $(du -sh site | cut -f1); --suggest over the $part_pages smallest ($part_bytes bytes); all jobs: $jobs"

# name: arguments of the check (before the paths), then the paths.
modes=(
    "text-jobs1|--jobs 1|site"
    "text-jobs$jobs|--jobs $jobs|site"
    "json-jobs1|--jobs 1 --format json|site"
    "json-jobs$jobs|--jobs $jobs --format json|site"
    "unique-jobs$jobs|--jobs $jobs --unique|site"
    "sarif-jobs1|--jobs 1 --format sarif|site"
    "sarif-jobs$jobs|--jobs $jobs --format sarif|site"
    "github-jobs1|--jobs 1 --format github|site"
    "github-jobs$jobs|--jobs $jobs --format github|site"
    "suggest-text-jobs1|--jobs 1 --suggest|part"
    "suggest-text-jobs$jobs|--jobs $jobs --suggest|part"
    "suggest-json-jobs1|--jobs 1 --suggest --format json|part"
    "suggest-json-jobs$jobs|--jobs $jobs --suggest --format json|part"
)

run_mode() { # side program name arguments paths
    local side=$1 program=$2 name=$3 arguments=$4 paths=$5 status=0
    # shellcheck disable=SC2086 # the arguments are words
    VERISCRIBE_HOME="$work/home-$side" "$program" check $arguments $paths \
        >"out/$side/$name.out" 2>"out/$side/$name.err" || status=$?
    echo "$status" >"out/$side/$name.status"
}

run_side() { # side program
    local side=$1 program=$2 entry name arguments paths
    rm -rf "out/$side" "home-$side"
    mkdir -p "out/$side" "home-$side"
    for entry in "${modes[@]}"; do
        IFS='|' read -r name arguments paths <<<"$entry"
        run_mode "$side" "$program" "$name" "$arguments" "$paths"
    done
    # The cache: a first run, a second over the same pages (text, then JSON
    # from the same cache), and one after 1 % of the pages changed. Each side
    # changes its own copy in the same way.
    rm -rf "site-$side"
    cp -r site "site-$side"
    local cache="$work/cache-$side"
    rm -f "$cache"
    run_mode "$side" "$program" cache-first "--jobs $jobs --cache $cache" "site-$side"
    run_mode "$side" "$program" cache-again "--jobs $jobs --cache $cache" "site-$side"
    run_mode "$side" "$program" cache-again-json "--jobs $jobs --cache $cache --format json" "site-$side"
    run_mode "$side" "$program" cache-again-github "--jobs $jobs --cache $cache --format github" "site-$side"
    run_mode "$side" "$program" cache-again-sarif "--jobs $jobs --cache $cache --format sarif" "site-$side"
    run_mode "$side" "$program" cache-again-text "--jobs 1 --cache $cache" "site-$side"
    local i
    for ((i = 0; i < ${#pages[@]}; i += 100)); do
        printf '<p>A changed paragraph with a mispelled word.</p>\n' >>"site-$side/${pages[$i]#site/}"
    done
    run_mode "$side" "$program" cache-changed "--jobs $jobs --cache $cache" "site-$side"
}

run_side baseline "$baseline"
run_side candidate "$candidate"

# The paths of the cached runs differ by the side's name only.
normalized() { sed 's/site-baseline/site-SIDE/g; s/site-candidate/site-SIDE/g' "$1"; }
# Hunspell cuts a long suggestion search on a clock of the process's
# processor time, so a suggestion list may differ between two runs of one
# program (more often with more jobs); the findings themselves may not.
without_suggestions() { normalized "$1" | sed 's/ (suggestions: .*)$//; s/, "suggestions": \[[^]]*\]//'; }

differences=0 suggestion_only=0
report() { # label first second
    if cmp -s <(normalized "$2") <(normalized "$3"); then
        return
    fi
    if [[ "$1" == *suggest* ]] && cmp -s <(without_suggestions "$2") <(without_suggestions "$3"); then
        suggestion_only=$((suggestion_only + 1))
        echo "suggestions only: $1 ($(diff <(normalized "$2") <(normalized "$3") | grep -c '^<') lines; the findings are identical)"
        return
    fi
    differences=$((differences + 1))
    echo "DIFFERS: $1"
    diff <(normalized "$2") <(normalized "$3") | head -n 8 || true
}
compared=0
for file in out/baseline/*; do
    name=$(basename "$file")
    report "$name" "$file" "out/candidate/$name"
    compared=$((compared + 1))
done
# Within each program the findings are the same for any number of jobs.
for side in baseline candidate; do
    for format in text json sarif github suggest-text suggest-json; do
        report "$side: $format-jobs1.out against $format-jobs$jobs.out" \
            "out/$side/$format-jobs1.out" "out/$side/$format-jobs$jobs.out"
        compared=$((compared + 1))
    done
done
echo "baseline: $(tr -d '\n' <"out/baseline/text-jobs1.err")"
if [[ $differences -eq 0 ]]; then
    echo "identical: $compared comparisons (standard output, standard error and exit status of each mode)$(
        ((suggestion_only == 0)) || echo "; $suggestion_only differ in suggestions only")"
    exit 0
fi
echo "$differences of $compared comparisons differ"
[[ -n "$keep" ]] && echo "outputs kept in $work/out"
exit 1

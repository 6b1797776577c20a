#!/usr/bin/env bash
# One entry point for newcomers and CI:
#   scripts/veriscribe.sh run          install what is missing, build, start the program
#   scripts/veriscribe.sh build        install what is missing, build the program only (no display needed)
#   scripts/veriscribe.sh test         install what is missing, build, run the whole test suite
#   scripts/veriscribe.sh screenshots  build, save a PNG of every window into screenshots/
#   scripts/veriscribe.sh bench        build, run every benchmark
#   scripts/veriscribe.sh format       apply .clang-format to every C++ file; --check only reports
#   scripts/veriscribe.sh tidy         run clang-tidy over src/ with the dev preset's compile commands
#   scripts/veriscribe.sh package      build, make the Debian package (cpack -G DEB) in the build folder
#   scripts/veriscribe.sh translations update translations/*.ts from the texts in src/
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VERISCRIBE_BUILD_DIR:-$here/build}"
jobs=$(nproc 2>/dev/null || echo 2)

packages=(cmake g++ make pkg-config qt6-base-dev libhunspell-dev libxxhash-dev libabsl-dev libssl-dev
          hunspell-en-us hunspell-en-gb hunspell-fr hunspell-de-de hunspell-it
          xvfb xauth e2fsprogs clang-format-14 acl attr
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
          desktop-file-utils appstream librsvg2-bin mandoc man-db dpkg-dev git)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# A tool of LLVM 14, Debian 12's: clang-format's output differs from one
# version to the next, so the format check is pinned to one. NAME-14, or NAME
# itself when its --version says 14.
llvm14() {
    if command -v "$1-14" >/dev/null; then
        echo "$1-14"
    elif command -v "$1" >/dev/null && "$1" --version | grep -q 'version 14\.'; then
        echo "$1"
    else
        echo "$1 14 is needed: apt-get install $1-14" >&2
        return 1
    fi
}

cxx_files() {
    git -C "$here" ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sed "s|^|$here/|"
}

# Fails, naming each file, when one is not formatted as .clang-format says.
check_format() {
    local format
    format=$(llvm14 clang-format)
    cxx_files | xargs "$format" --dry-run --Werror
}

# clang-tidy (.clang-tidy) over every source file of src/, compiled as the dev
# preset compiles it. Prints each finding once (a header's findings come once
# however many files include it) and a count per check; findings do not fail
# it, a file that does not compile does.
tidy() {
    local tidy_bin out
    tidy_bin=$(llvm14 clang-tidy)
    (cd "$here" && cmake --preset dev >/dev/null)
    out=$(mktemp -d)
    git -C "$here" ls-files --cached --others --exclude-standard -- 'src/*.cpp' |
        xargs -P "$jobs" -I{} sh -c '"$1" -p "$2/build-dev" --quiet --header-filter="^$2/src/" "$2/$3" \
            >"$4/$(echo "$3" | tr / _).txt" 2>/dev/null || true' _ "$tidy_bin" "$here" {} "$out"
    cat "$out"/*.txt | awk '
        / (warning|error): .*\]$/ { keep = !seen[$0]++ }
        keep' >"$out/report"
    cat "$out/report"
    local kinds total
    kinds=$(grep -Eo ' (warning|error): .*\[[a-z0-9.,-]+\]$' "$out/report" | grep -Eo '\[[a-z0-9.,-]+\]$' |
        sort | uniq -c | sort -rn || true)
    total=$(grep -Ec ' (warning|error): .*\]$' "$out/report" || true)
    echo "clang-tidy: $total findings"
    [ -z "$kinds" ] || echo "$kinds"
    local status=0
    grep -q '\[clang-diagnostic-error\]$' "$out/report" && status=1
    rm -rf "$out"
    return "$status"
}

build() {
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j"$jobs"
}

# Only the program and the files it reads at run time, not the tests.
build_program() {
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j"$jobs" --target veriscribe
}

case "${1:-}" in
run)
    # Without a display Qt would abort with a core dump; say what to do instead.
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display: run this in a desktop session, or under a virtual one: xvfb-run -a bash $0 run" >&2
        exit 1
    fi
    install_missing
    build_program
    exec "$build/bin/veriscribe"
    ;;
build)
    install_missing
    build_program
    echo "Built $build/bin/veriscribe"
    ;;
test)
    install_missing
    check_format
    build
    cd "$build"
    exec ctest --output-on-failure -j"$jobs"
    ;;
screenshots)
    # A light window manager, so that the windows get their title bars, and
    # xprop (x11-utils), which reads what the windows tell it.
    packages+=(openbox x11-utils)
    install_missing
    build
    out="${2:-$here/screenshots}"
    mkdir -p "$out"
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    VERISCRIBE_HOME="$home" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        wm=""
        if command -v openbox >/dev/null; then
            openbox --sm-disable >/dev/null 2>&1 & wm=$!
            sleep 1
        fi
        "$0" "$1"; rc=$?
        [ -n "$wm" ] && kill "$wm" 2>/dev/null
        exit $rc' "$build/bin/veriscribe_screenshots" "$out"
    echo "Screenshots saved in $out"
    ;;
bench)
    install_missing
    build
    for b in "$build"/bin/bench_*; do
        [ -x "$b" ] || continue
        echo "== $(basename "$b")"
        "$b"
    done
    ;;
format)
    install_missing
    if [ "${2:-}" = "--check" ]; then
        check_format
    else
        format=$(llvm14 clang-format)
        cxx_files | xargs "$format" -i
    fi
    ;;
tidy)
    packages+=(clang-tidy-14)
    install_missing
    tidy
    ;;
package)
    install_missing
    build
    (cd "$build" && cpack -G DEB)
    ls "$build"/veriscribe_*.deb
    ;;
translations)
    install_missing
    lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
    # No line numbers, so that a change elsewhere in a file leaves the .ts alone.
    for ts in "$here"/translations/*.ts; do
        "$lupdate" -silent -locations none -no-obsolete "$here/src" -ts "$ts"
    done
    ;;
*)
    echo "usage: $0 run|build|test|screenshots [DIR]|bench|format [--check]|tidy|package|translations" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# One entry point for newcomers and CI:
#   scripts/veriscribe.sh run          install what is missing, build, start the program
#   scripts/veriscribe.sh test         install what is missing, build, run the whole test suite
#   scripts/veriscribe.sh screenshots  build, save a PNG of every window into screenshots/
#   scripts/veriscribe.sh bench        build, run every benchmark
#   scripts/veriscribe.sh format       apply .clang-format to every C++ file; --check only reports
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VERISCRIBE_BUILD_DIR:-$here/build}"
jobs=$(nproc 2>/dev/null || echo 2)

packages=(cmake g++ make pkg-config qt6-base-dev libhunspell-dev
          hunspell-en-us hunspell-en-gb hunspell-fr hunspell-de-de hunspell-it
          xvfb xauth e2fsprogs clang-format acl attr)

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

cxx_files() {
    git -C "$here" ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sed "s|^|$here/|"
}

# Fails, naming each file, when one is not formatted as .clang-format says.
check_format() {
    cxx_files | xargs clang-format --dry-run --Werror
}

build() {
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j"$jobs"
}

case "${1:-}" in
run)
    # Without a display Qt would abort with a core dump; say what to do instead.
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display: run this in a desktop session, or under a virtual one: xvfb-run -a bash $0 run" >&2
        exit 1
    fi
    install_missing
    # Only the program and the files it reads at run time, not the tests.
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j"$jobs" --target veriscribe
    exec "$build/bin/veriscribe"
    ;;
test)
    install_missing
    check_format
    build
    cd "$build"
    exec ctest --output-on-failure -j"$jobs"
    ;;
screenshots)
    # A light window manager, so that the windows get their title bars.
    packages+=(openbox)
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
        cxx_files | xargs clang-format -i
    fi
    ;;
*)
    echo "usage: $0 run|test|screenshots [DIR]|bench|format [--check]" >&2
    exit 2
    ;;
esac

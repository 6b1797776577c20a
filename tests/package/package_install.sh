#!/usr/bin/env bash
# The package as a user gets it: built by cpack, unpacked into a scratch root,
# the program run from there (version, a check, the window offscreen), each
# finding its shipped data in that root; then the installed menu entry,
# AppStream data and man pages validated.
set -euo pipefail
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
build=$1
fixtures=$2

for tool in cpack dpkg-deb desktop-file-validate appstreamcli mandoc man; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (bash scripts/veriscribe.sh test installs it)"
        exit 77
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$scratch"/out/veriscribe_*.deb)
root=$scratch/root
dpkg-deb -x "$deb" "$root"

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
for p in libqt6core6 libqt6gui6 libqt6widgets6 libhunspell-1.7-0 libxxhash0 libabsl20220623 libssl3 qt6-qpa-plugins; do
    [[ $depends == *"$p"* ]] || fail "Depends lacks $p"
done
for p in hunspell-en-us hunspell-en-gb hunspell-fr hunspell-de-de hunspell-it; do
    [[ $recommends == *"$p"* ]] || fail "Recommends lacks $p"
done

exe=$root/usr/bin/veriscribe
data=$root/usr/share/veriscribe
for f in SPELL.HLP SPELL_de.HLP American.vtd British.vtd English.vtd French.vtd German.vtd Italian.vtd \
         translations/veriscribe_de.qm; do
    [ -f "$data/$f" ] || fail "share/veriscribe/$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/veriscribe.png" ] || fail "no ${size}x${size} icon"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/veriscribe.svg" ] || fail "no scalable icon"

version=$("$exe" --version)
[ "$version" = "veriscribe $(dpkg-deb -f "$deb" Version)" ] || fail "--version says '$version'"

# The check from the root: a fresh data directory is seeded from the root's
# shipped data (no manifest sits beside the executable).
home=$scratch/home
status=0
out=$(cd "$scratch" && VERISCRIBE_HOME="$home" LANG=C "$exe" check --lang German "$fixtures/batch/misspelled/index.htm") ||
    status=$?
[ "$status" -eq 1 ] || fail "check exited $status, not 1 (unknown words found)"
[[ $out == *"index.htm:4:16: unknown word 'mnue'"* ]] || fail "check did not report 'mnue': $out"
cmp -s "$home/German.vtd" "$data/German.vtd" || fail "the data directory was not seeded from share/veriscribe"

# The same check in German: its summary comes from the installed translation.
summary=$(VERISCRIBE_HOME="$home" LANG=de_DE.UTF-8 "$exe" check --lang German \
    "$fixtures/batch/misspelled/index.htm" 2>&1 >/dev/null || true)
[[ $summary == *"Datei"* ]] || fail "the check's summary is not German: $summary"

# The window, offscreen, with a page to check: it starts, seeds a fresh data
# directory with both help files, and keeps running until it is ended.
winhome=$scratch/window-home
QT_QPA_PLATFORM=offscreen VERISCRIBE_HOME="$winhome" "$exe" "$fixtures/batch/misspelled/index.htm" \
    >"$scratch/window.log" 2>&1 &
window=$!
for _ in $(seq 50); do
    [ -f "$winhome/SPELL_de.HLP" ] && break
    sleep 0.1
done
sleep 1
kill -0 "$window" 2>/dev/null || { cat "$scratch/window.log"; fail "the window ended by itself"; }
kill "$window"
wait "$window" 2>/dev/null || true
cmp -s "$winhome/SPELL.HLP" "$data/SPELL.HLP" || fail "the window did not find the shipped help file"
cmp -s "$winhome/SPELL_de.HLP" "$data/SPELL_de.HLP" || fail "the window did not find the German help file"

desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
for page in veriscribe veriscribe-check; do
    file=$root/usr/share/man/man1/$page.1.gz
    [ -f "$file" ] || fail "no man page $page(1)"
    mandoc -T lint -W warning "$file" || fail "mandoc -T lint $page(1)"
    warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings $page(1): $warnings"
done
# Every option of the check's usage text is in its man page.
usage=$("$exe" check --help)
for option in $(grep -Eo -- '--[a-z][a-z-]*' <<<"$usage" | sort -u); do
    zcat "$root/usr/share/man/man1/veriscribe-check.1.gz" | grep -q -- "Fl ${option#-}" ||
        fail "veriscribe-check(1) does not document $option"
done
echo "package $deb installs and runs from $root"

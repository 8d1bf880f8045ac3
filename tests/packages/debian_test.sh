#!/usr/bin/env bash
# The Debian packages of dist/ as a user gets them: checked with lintian, installed with
# apt-get, used from a clean environment away from the build tree, and removed again leaving
# nothing but the user's settings. Installs into this machine's system (through sudo when
# not root).
#   tests/packages/debian_test.sh PROGID...   (the classes zymvis list must show)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/as-root.sh
classes=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

echo "== lintian =="
# The repository carries no licence yet, so the packages have no copyright file to ship.
lintian --fail-on error --suppress-tags no-copyright-file dist/zymvis_*.deb dist/zymvis-dev_*.deb

echo "== the Debian packages, installed =="
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    ./dist/zymvis_*.deb ./dist/zymvis-dev_*.deb >/dev/null
# A user's session: a home of its own, the system's PATH, no variable of the build.
home=$work/home
mkdir -p "$home"
cp tests/packages/create_plainbars.c "$work/"
as_user() { (cd "$work" && env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"); }

diff <(as_user zymvis list | sort) <(printf '%s\n' "${classes[@]}" | sort) ||
    fail "zymvis list does not show the classes ${classes[*]}"
as_user zymvis render --demo --seconds 1 --plugin all --out frames --quiet >/dev/null
for class in "${classes[@]}"; do
    frames=("$work/frames/$class"/frame_*.png)
    [ "${#frames[@]}" -eq 30 ] || fail "render wrote ${#frames[@]} frames of $class, not 30"
done
[ -f "$home/.config/zymvis/Zym_vis.ini" ] || fail "no settings in the user's XDG folder"
[ "$(as_user man -w zymvis)" = /usr/share/man/man1/zymvis.1.gz ] || fail "man -w zymvis"
# Whole outputs first: grep -q would leave the writer a broken pipe.
as_user man zymvis >"$work/man" 2>/dev/null
grep -q "zymvis render" "$work/man" || fail "the man page lacks render"
as_user gst-inspect-1.0 zymvisspectrum >"$work/inspect" || fail "gst-inspect-1.0 zymvisspectrum"
grep -q "Filename .*/lib/.*/gstreamer-1.0/libgstzymvis.so" "$work/inspect" ||
    fail "gst-inspect-1.0 does not find zymvisspectrum where it was installed"
as_user gst-launch-1.0 -q audiotestsrc num-buffers=10 ! audioconvert ! zymvisspectrum ! \
    video/x-raw,width=64,height=48 ! fakesink || fail "zymvisspectrum does not draw"
as_user pkg-config --cflags --libs zymvis
plugindir=$(as_user pkg-config --variable=plugindir zymvis)
# shellcheck disable=SC2046 # pkg-config's flags are words
as_user cc -Wall -Wextra -Werror -o create_plainbars create_plainbars.c \
    -DZYMVIS_PLUGIN_DIR="\"$plugindir\"" $(as_user pkg-config --cflags --libs zymvis)
as_user ./create_plainbars

echo "== the Debian packages, removed =="
mapfile -t installed < <(dpkg -L zymvis zymvis-dev)
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zymvis zymvis-dev >/dev/null
for path in "${installed[@]}"; do
    # A folder another package owns too, such as /usr/bin, stays.
    if [ -e "$path" ] && ! { [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1; }; then
        fail "apt-get remove left $path"
    fi
done
[ -z "$(dpkg-query -W -f='${db:Status-Abbrev}' zymvis zymvis-dev 2>/dev/null | tr -d ' un')" ] ||
    fail "dpkg still knows zymvis"
[ -f "$home/.config/zymvis/Zym_vis.ini" ] || fail "apt-get remove took the user's settings"
! as_user gst-inspect-1.0 zymvisspectrum >/dev/null 2>&1 || fail "the element outlived its package"


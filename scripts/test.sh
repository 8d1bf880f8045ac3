#!/usr/bin/env bash
# Sets up, builds and runs every test: the native debug build, the sanitizer build, the fuzz
# targets for a minute each, and the 32-bit Windows build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh --windows
jobs=$(nproc)

for preset in debug asan; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

echo "== fuzz targets, a minute each =="
scripts/fuzz.sh --no-merge 60

echo "== mingw-i686 under Wine =="
cmake --preset mingw-i686 >/dev/null
cmake --build --preset mingw-i686 -j "$jobs"
export WINEPREFIX="$PWD/build/mingw-i686/wineprefix" WINEDEBUG=-all
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1 || true
# One display for the whole run: the dialogs' tests make real windows.
xvfb-run -a ctest --preset mingw-i686 -j "$jobs"

echo "== packages =="
scripts/test-packages.sh

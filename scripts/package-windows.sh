#!/usr/bin/env bash
# Makes dist/zymvis-<version>-windows-x86.zip from the 32-bit Windows build: the three
# libraries in a folder zymvis/ with register.cmd, unregister.cmd, README.txt and a starter
# Zym_vis.ini. The starter file is the one the native zymvis writes into a new settings
# folder, so it needs zymvis (ZYMVIS, by default the one scripts/package-debian.sh builds).
set -euo pipefail
cd "$(dirname "$0")/.."
zymvis=${ZYMVIS:-build/package/src/host/zymvis}
[ -x "$zymvis" ] || { echo "no $zymvis: run scripts/package-debian.sh first or set ZYMVIS" >&2; exit 1; }

cmake --preset mingw-i686 >/dev/null
cmake --build --preset mingw-i686
cached() { sed -n "s/^$1:[A-Z]*=//p" build/mingw-i686/CMakeCache.txt; }
version=$(cached CMAKE_PROJECT_VERSION)

stage=build/package-windows
rm -rf "$stage"
mkdir -p "$stage/zymvis" dist
for library in Zym_visOscillscope Zym_visSpectrum Bars; do
    "$(cached CMAKE_STRIP)" -o "$stage/zymvis/$library.dll" "build/mingw-i686/plugins/$library.dll"
done
# Notepad and cmd want the line ends of Windows.
for file in register.cmd unregister.cmd README.txt; do
    sed 's/$/\r/' "packaging/windows/$file" >"$stage/zymvis/$file"
done
"$zymvis" settings --settings-folder "$stage/settings" >/dev/null
cp "$stage/settings/Zym_vis.ini" "$stage/zymvis/"

zip="dist/zymvis-$version-windows-x86.zip"
rm -f dist/zymvis-*-windows-x86.zip
(cd "$stage" && zip -qrX "../../$zip" zymvis)
echo "$zip"

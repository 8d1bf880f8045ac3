#!/usr/bin/env bash
# The Windows zip as a player's user gets it: unpacked into a new Wine prefix, registered
# with register.cmd, every class created by its ProgID through the registry, and gone again
# after unregister.cmd. Run it under a display (xvfb-run).
#   windows_zip_test.sh ZIP CLIENT PROGID...   (CLIENT: the build's progid_client.exe)
set -euo pipefail
zip=$(realpath "$1")
client=$(realpath "$2")
shift 2
classes=("$@")

work=$(mktemp -d)
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

wineboot --init >/dev/null 2>&1 || true
unzip -q "$zip" -d "$work/windows"
cd "$work/windows/zymvis"
wine cmd /c register.cmd | tr -d '\r'
wine "$client" "${classes[@]}" | tr -d '\r'
wine cmd /c unregister.cmd | tr -d '\r'
# Now the client fails; what it says shows that it failed for every class.
wine "$client" "${classes[@]}" >"$work/after" || true
grep -qx $'0 of '"${#classes[@]}"$' created\r' "$work/after" ||
    fail "after unregister.cmd: $(tr -d '\r' <"$work/after")"

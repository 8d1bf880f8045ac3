#!/usr/bin/env bash
# Makes the README's moving pictures, docs/previews/<Library.Class>.gif, with zymvis itself:
# three seconds of the demo signal for every class, with the starter settings.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release --target zymvis Bars Zym_visSpectrum Zym_visOscillscope
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
build/release/src/host/zymvis render --plugin all --demo --seconds 3 --fps 12 --size 320x180 \
    --gif docs/previews/ --settings-folder "$settings" "$@"

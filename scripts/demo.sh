#!/usr/bin/env bash
# Sets up, builds and renders the PlainBars engine from the built-in demo signal to PNG frames.
# Any arguments are passed on to `zymvis render`, e.g. --input song.flac or --plugin Bars.PlainBars.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zymvis Bars Zym_visSpectrum Zym_visOscillscope

out="$PWD/zymvis-frames"
build/release/src/host/zymvis render --plugin Bars.PlainBars --demo --size 640x360 --fps 30 \
    --seconds 5 --out "$out" "$@"

#!/usr/bin/env bash
# Installs what building and testing zymvis needs on Debian 12.
#   scripts/setup-debian.sh            native build, tests, benchmarks and fuzz targets
#   scripts/setup-debian.sh --windows  also the 32-bit Windows cross compiler and Wine
set -euo pipefail

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages=(cmake ninja-build g++ pkg-config clang-format
          libgtest-dev googletest libbenchmark-dev libpng-dev libsndfile1-dev
          clang-14 libclang-rt-14-dev)
if [ "${1:-}" = "--windows" ]; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    # Xvfb gives Wine a display, so the Windows build's dialogs can make real windows.
    packages+=(g++-mingw-w64-i686 mingw-w64-tools wine wine32:i386 xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

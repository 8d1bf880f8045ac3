#!/usr/bin/env bash
# Installs what building and testing zymvis needs on Debian 12.
#   scripts/setup-debian.sh            native build, tests, benchmarks and fuzz targets
#   scripts/setup-debian.sh --windows  also the 32-bit Windows cross compiler and Wine
set -euo pipefail

# shellcheck source=lib/as-root.sh
source "$(dirname "$0")/lib/as-root.sh"

packages=(cmake ninja-build g++ pkg-config clang-format
          libgtest-dev googletest libbenchmark-dev libpng-dev libsndfile1-dev
          libsoxr-dev libcli11-dev libsdl2-dev libpulse-dev libimgui-dev fonts-dejavu-core ffmpeg
          libfftw3-dev
          # the window's tests: a display, keys, screenshots, a sound server, test sounds, and
          # perl's clock to watch the sound device
          xvfb xauth xdotool imagemagick pulseaudio pulseaudio-utils sox perl)
# The GStreamer elements and their tests: wavparse and mp4mux (good), voaacenc and the play
# library (bad), x264enc (ugly), gst-discoverer-1.0 (base-apps).
packages+=(libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev libgstreamer-plugins-bad1.0-dev
           gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-base-apps
           gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly)
# The fuzz targets: clang with libFuzzer and its sanitizers.
packages+=(clang-14 libclang-rt-14-dev)
# The packages: the man page (help2man), their checks (lintian, man-db) and the zip.
packages+=(help2man lintian man-db zip unzip)
if [ "${1:-}" = "--windows" ]; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    # Xvfb gives Wine a display, so the Windows build's dialogs can make real windows.
    packages+=(g++-mingw-w64-i686 mingw-w64-tools wine wine32:i386)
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

#!/usr/bin/env bash
# Makes the packages a user installs into dist/: the Debian packages zymvis and zymvis-dev,
# and the Windows zip. Builds in build/package and build/mingw-i686 (CMAKE_BUILD_PARALLEL_LEVEL
# sets the jobs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/package-debian.sh
scripts/package-windows.sh

#!/usr/bin/env bash
# Makes dist/zymvis_<version>_<arch>.deb and dist/zymvis-dev_<version>_<arch>.deb with CPack
# from a release build installed under /usr, in build/package so the release build of
# "Building by hand" keeps its own prefix and its tests.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release -B build/package -DCMAKE_INSTALL_PREFIX=/usr \
    -DZYMVIS_BUILD_TESTS=OFF -DZYMVIS_BUILD_BENCH=OFF >/dev/null
cmake --build build/package
mkdir -p dist
rm -f dist/zymvis_*.deb dist/zymvis-dev_*.deb build/package/zymvis*.deb
(cd build/package && cpack -G DEB >/dev/null)
mv build/package/zymvis*.deb dist/
ls dist/*.deb

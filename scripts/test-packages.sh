#!/usr/bin/env bash
# The packages as a user gets them: makes them (scripts/package.sh), then installs, uses and
# removes the Debian ones (tests/packages/debian_test.sh) and tries the Windows zip in a new
# Wine prefix (tests/packages/windows_zip_test.sh). The Debian test installs into this
# machine's system (through sudo when not root): CI runs it as root on a throw-away machine.
set -euo pipefail
cd "$(dirname "$0")/.."
classes=(Zym_visOscillscope.Oscillscope Zym_visSpectrum.Spectrum Bars.PlainBars Bars.Peaks
         Bars.Fire Bars.Scope Bars.FrequencyWaves Bars.Bars2 Bars.LEDBars)

scripts/package.sh

tests/packages/debian_test.sh "${classes[@]}"
echo "== the Windows zip in a new Wine prefix =="
# One display for the whole Wine session: the classes with a settings dialog make its form
# when created, and Wine's desktop takes the display of the session's first program.
xvfb-run -a tests/packages/windows_zip_test.sh dist/zymvis-*-windows-x86.zip \
    build/mingw-i686/tests/com/progid_client.exe "${classes[@]}"
echo "the packages work"

#!/usr/bin/env bash
# CPU time per wall-clock second of `zymvis live` at 60 fps in a 1280x720 window, for each
# visualisation, with a tone playing and while idle, against a sound server of our own
# under a virtual display.
#   bench/live_cpu.sh [ZYMVIS]     (default build/release/src/host/zymvis)
set -euo pipefail
cd "$(dirname "$0")/.."
zymvis=$(realpath "${1:-build/release/src/host/zymvis}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$zymvis"
fi
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
source scripts/lib/sound-server.sh
start_sound_server "$scratch/pa"
sox -n -r 44100 -c 2 "$scratch/tone.wav" synth 30 sine 440 sine 3000 gain -9

ticks=$(getconf CLK_TCK)
cpu() {  # cpu PID: user + system time in ticks
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}
measure() {  # measure PID SECONDS: percent of one core
    local before after
    before=$(cpu "$1")
    sleep "$2"
    after=$(cpu "$1")
    awk -v d=$((after - before)) -v t="$ticks" -v s="$2" 'BEGIN { printf "%.2f", 100 * d / t / s }'
}

printf '%-32s %12s %12s\n' "class" "tone (%)" "idle (%)"
for class in $("$zymvis" list); do
    "$zymvis" live --plugin "$class" --size 1280x720 --fps 60 \
        --settings-folder "$scratch/conf" 2>/dev/null &
    live=$!
    paplay "$scratch/tone.wav" &
    tone=$!
    sleep 2
    busy=$(measure "$live" 5)
    kill "$tone"
    wait "$tone" 2>/dev/null || true
    sleep 4
    idle=$(measure "$live" 5)
    kill "$live"
    wait "$live" 2>/dev/null || true
    printf '%-32s %12s %12s\n' "$class" "$busy" "$idle"
done

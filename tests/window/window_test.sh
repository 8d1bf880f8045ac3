#!/usr/bin/env bash
# The zymvis window as a user meets it, with real parts: an X display (run under xvfb-run),
# keys sent with xdotool, screenshots taken with ImageMagick, and for `live` a PulseAudio
# server of our own with a null sink that paplay plays into.
#   window_test.sh ZYMVIS [sanitized]
# A sanitized build is too slow to keep a frame's pace: it skips the check of timing within
# a frame and waits longer for the window to settle.
set -uo pipefail
zymvis=$1
sanitized=${2:-}
settle=3
[ -n "$sanitized" ] && settle=4
scratch=$(mktemp -d)
failures=0
passes=0
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

check() {  # check NAME COMMAND...: one named expectation
    local name=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
    else
        echo "FAILED: $name" >&2
        failures=$((failures + 1))
        return 1
    fi
}

window_of() {  # window_of PID: the id of the process's window, waiting up to 10 s
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --pid "$1" --name '^zymvis' 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

press() {  # press WINDOW KEY
    xdotool windowfocus --sync "$1" key "$2"
    sleep 0.4
}

title_is() { [ "$(xdotool getwindowname "$1")" = "$2" ] || { xdotool getwindowname "$1" >&2; false; }; }

# The lit part of the window's area as a screenshot: prints "columns rows right-edge" of the
# bounding box of pixels brighter than black, or "0 0 0" when all is black.
lit() {
    local geometry shot
    shot=$scratch/shot.png
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
    geometry=$(convert "$shot" -fuzz 3% -trim -format '%w %h %X' info: 2>/dev/null)
    read -r w h x <<<"$geometry"
    if [ "$w" -le 1 ] && [ "$h" -le 1 ]; then echo "0 0 0"; else echo "$w $h $((${x#+} + w))"; fi
}

# The column of the window's area with the most lit pixels: where the tallest bar stands.
tallest() {
    local shot=$scratch/tallest.png
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
    convert "$shot" -colorspace gray -threshold 3% -scale "${WIDTH}x1!" -depth 16 txt:- |
        awk -F'[,: ()]+' 'NR > 1 && $0 !~ /^#/ { v = $3 + 0; if (v > best) { best = v; x = $1 } }
                          END { print x + 0 }'
}

lines() { wc -l <"$1"; }

shows_sound() {  # shows_sound WINDOW: within the tone's first 3 s, more than 40 rows light up
    local h
    for _ in $(seq 12); do
        read -r _ h _ <<<"$(lit "$1")"
        [ "$h" -gt 40 ] && return 0
        sleep 0.25
    done
    return 1
}

stays() {  # stays FILE SECONDS: the frame log does not grow for that long
    local before
    before=$(lines "$1")
    sleep "$2"
    [ "$(lines "$1")" -eq "$before" ]
}

grows() {  # grows FILE SECONDS
    local before
    before=$(lines "$1")
    sleep "$2"
    [ "$(lines "$1")" -gt "$before" ]
}

sox -n -r 48000 -c 2 "$scratch/tone.wav" synth 8 sine 1000 gain -6
sox -n -r 22050 -c 1 "$scratch/short.wav" synth 1 sine 300 gain -6
# Silence with one click at exactly 1 s, at 44100 Hz; no dither, so the silence is zeros.
sox -D -n -r 44100 -c 1 -b 16 "$scratch/before.wav" trim 0 1
sox -D -n -r 44100 -c 1 -b 16 "$scratch/pulse.wav" synth 0.005 square 1000
sox -D -n -r 44100 -c 1 -b 16 "$scratch/after.wav" trim 0 1
sox -D "$scratch/before.wav" "$scratch/pulse.wav" "$scratch/after.wav" "$scratch/click.wav"
settings=(--settings-folder "$scratch/conf")

# --- play: keys switch, pause and quit; the window shows the visualisation ---------------
SDL_AUDIODRIVER=dummy "$zymvis" play "$scratch/tone.wav" --plugin bars.plainbars --size 640x360 \
    --fps 30 --frame-log "$scratch/play.log" "${settings[@]}" 2>"$scratch/play.err" &
player=$!
pids+=("$player")
win=$(window_of "$player") || { echo "FAILED: play opens no window" >&2; cat "$scratch/play.err" >&2; exit 1; }
sleep 1
check "play starts on the chosen class" title_is "$win" "zymvis - PlainBars - tone.wav"
read -r w h _ <<<"$(lit "$win")"
check "play shows PlainBars" test "$w" -gt 50 -a "$h" -gt 10
press "$win" Right
check "Right shows the next class" title_is "$win" "zymvis - FrequencyWaves - tone.wav"
press "$win" Left
press "$win" Left
check "Left shows the previous class" title_is "$win" "zymvis - Scope - tone.wav"
press "$win" 2
check "2 jumps to the second class" title_is "$win" "zymvis - Spectrum - tone.wav"
read -r w h _ <<<"$(lit "$win")"
check "the spectrum shows the tone" test "$w" -gt 5 -a "$h" -gt 20
press "$win" space
check "space pauses the picture" stays "$scratch/play.log" 1
press "$win" space
check "space resumes it" grows "$scratch/play.log" 0.5
press "$win" q
wait "$player"
check "q quits cleanly" test $? -eq 0

# --- play: the window closes when the last file ends ------------------------------------
SDL_AUDIODRIVER=dummy timeout 10 "$zymvis" play "$scratch/short.wav" --size 320x200 "${settings[@]}" \
    2>"$scratch/short.err"
check "the window closes after the last file" test $? -eq 0

# --- play: the frame that shows the click is the one shown when the device plays it ------
# SDL's disk driver writes what it plays to a file as it plays it, so the file's growth is
# the device's position, watched from outside the program.
click_lateness() {  # prints how late the picture shows the click after the device plays it, in ms
    rm -f "$scratch/played.raw"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$scratch/played.raw timeout 15 "$zymvis" play \
        "$scratch/click.wav" --plugin Spectrum --size 320x200 --fps 60 --frame-log "$scratch/click.log" \
        "${settings[@]}" >/dev/null 2>"$scratch/click.err" &
    local player=$! played react
    # One process looks every 2 ms, with no programs started in between to hold it up; the
    # time is taken after the size, so a growth is never dated before it happened.
    perl -MTime::HiRes=time,sleep -e '
        my ($pid, $file) = @ARGV;
        while (kill 0, $pid) {
            my $size = -s $file // 0;
            printf "%d %d\n", time * 1000, $size;
            sleep 0.002;
        }' "$player" "$scratch/played.raw" >"$scratch/played.log"
    # Mono floats: the click's first sample is byte 44100 * 4 of what the device plays.
    played=$(awk '$2 > 44100 * 4 { print $1; exit }' "$scratch/played.log")
    react=$(awk 'NR == 1 { silent = $4 } $4 != silent { print $2; exit }' "$scratch/click.log")
    awk -v p="$played" -v r="$react" 'BEGIN { if (p != "" && r != "") printf "%d", r - p; else print "none" }'
}
# Late by at most a frame (16.7 ms at 60 fps), the device's buffer (11.6 ms) and the
# watcher's own delay; the decoder runs 100 ms ahead of the device, so showing what is
# decoded would be far too early. A busy machine can hold up one run's watcher or frame, so
# a second run decides; a picture that follows the decoder misses in both.
within_a_frame() { [ "$1" != none ] && [ "$1" -gt -15 ] && [ "$1" -lt 45 ]; }
if [ -z "$sanitized" ]; then
    late=$(click_lateness)
    within_a_frame "$late" || late="$late, then $(click_lateness)"
    check "the click shows within a frame of the device playing it" within_a_frame "${late##* }" ||
        echo "the picture showed the click $late ms after the device played it" >&2
fi

# --- live: a sound server of our own ---------------------------------------------------
# shellcheck source=../../scripts/lib/sound-server.sh
source "$(dirname "$0")/../../scripts/lib/sound-server.sh"
start_server() {
    start_sound_server "$scratch/pa" || exit 1
    server=$sound_server
    pids+=("$server")
}
start_server

sources=$("$zymvis" live --list-sources)
check "the null sink's monitor is the default source" grep -qx '\* zvtest.monitor  Monitor of zymvis-test  (default)' <<<"$sources"

"$zymvis" live --plugin Spectrum --size 640x360 --fps 30 --frame-log "$scratch/live.log" "${settings[@]}" \
    2>"$scratch/live.err" &
live=$!
pids+=("$live")
win=$(window_of "$live") || { echo "FAILED: live opens no window" >&2; cat "$scratch/live.err" >&2; exit 1; }
# Past the moment the class's name is shown.
sleep "$settle"
read -r w h _ <<<"$(lit "$win")"
check "live shows no bars before any sound" test "$h" -le 3 || echo "lit: $w x $h" >&2
sox -n -r 44100 -c 2 "$scratch/low.wav" synth 3 sine 500 gain -6
sox -n -r 44100 -c 2 "$scratch/high.wav" synth 3 sine 2500 gain -6
paplay "$scratch/low.wav" &
sleep 1.5
read -r _ h _ <<<"$(lit "$win")"
low=$(tallest "$win")
check "a tone raises the spectrum" test "$h" -gt 40
wait $!
sleep 2
paplay "$scratch/high.wav" &
sleep 1.5
high=$(tallest "$win")
check "a higher tone raises a bar further right" test "$high" -gt $((low + 20)) || echo "low tone reaches $low, high $high" >&2
wait $!
# The peaks fall for a few seconds after the sound; then the window stops drawing.
rests_within() {  # rests_within FILE SECONDS: the log stops growing for 1.5 s within that time
    local deadline=$((SECONDS + $2))
    until stays "$1" 1.5; do [ "$SECONDS" -lt "$deadline" ] || return 1; done
}
# It takes 4-6 s here; the bound leaves room for a machine busy with other work.
check "live rests once the sound is over" rests_within "$scratch/live.log" 20 ||
    { echo "the last frames (number, time, block end, checksum):" >&2; tail -n 5 "$scratch/live.log" >&2; }
rested=$(lines "$scratch/live.log")
press "$win" 1
check "a key wakes it" test "$(lines "$scratch/live.log")" -gt "$rested"
check "1 shows the oscilloscope" title_is "$win" "zymvis - Oscillscope - zvtest.monitor"
sleep 3
paplay "$scratch/low.wav" &
check "a tone sends the trace away from the middle row" shows_sound "$win"
wait $!

# A new default output: live follows it to its monitor.
pactl load-module module-null-sink sink_name=zvother sink_properties=device.description=other >/dev/null
pactl set-default-sink zvother
sleep 1
paplay "$scratch/low.wav" &
check "and shows what plays there" shows_sound "$win"
check "live follows the default output" title_is "$win" "zymvis - Oscillscope - zvother.monitor"
wait $!

# The server goes away mid-run and comes back.
kill "$server"
wait "$server" 2>/dev/null
sleep 2
check "live says the server is gone" grep -q "lost the sound server" "$scratch/live.err"
check "live survives it" kill -0 "$live"
start_server
sleep 2
paplay "$scratch/low.wav" &
check "live shows sound again once the server is back" shows_sound "$win"
wait $!
press "$win" Escape
wait "$live"
check "Escape quits cleanly" test $? -eq 0

echo "window test: $passes passed, $failures failed"
[ "$failures" -eq 0 ]

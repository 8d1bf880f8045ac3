#!/usr/bin/env bash
# Runs the benchmarks pinned to one core and prints the figures that matter, each beside its
# target: frame times as multiples of a memset of the same surface, the transforms as
# multiples of FFTW, the heap allocations of a frame, and how fast `zymvis render` runs.
#   bench/run.sh [BUILD_DIR [CORE]]     (defaults: build/release, core 2)
set -euo pipefail

build=${1:-build/release}
core=${2:-2}
bench=$build/bench/zymvis_bench
zymvis=$build/src/host/zymvis
if [ ! -x "$bench" ]; then
    echo "no $bench: build the release preset first" >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Three runs of each, their medians: the machine may be busy with other work meanwhile.
taskset -c "$core" "$bench" --benchmark_min_time=0.1 --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$scratch/results.csv" --benchmark_out_format=csv >"$scratch/console.txt"

# zymvis render of every class, 30 frames each at full HD, on as many cores as there are.
render=""
if [ -x "$zymvis" ]; then
    start=$(date +%s.%N)
    "$zymvis" render --plugin all --size 1920x1080 --seconds 1 \
        --settings-folder "$scratch/settings" --out "$scratch/frames" >/dev/null 2>&1
    end=$(date +%s.%N)
    frames=$(find "$scratch/frames" -name '*.png' | wc -l)
    render=$(awk -v f="$frames" -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", f / (e - s) }')
fi

awk -F, -v render="$render" -v cores="$(nproc)" '
function unquote(s) { gsub(/"/, "", s); return s }
function show(what, figure, target, verdict) {
    printf "| %-58s | %-22s | %-10s | %-4s |\n", what, figure, target, verdict
}
# The largest ratio among the benchmarks whose names match, and the time of that one.
function worst(pattern,    n, r) {
    worstRatio = -1
    for (n in ratio) {
        if (n ~ pattern && ratio[n] > worstRatio) {
            worstRatio = ratio[n]
            worstTime = time[n]
        }
    }
}
function row(what, pattern, target, unit) {
    worst(pattern)
    if (worstRatio < 0) {
        show(what, "not measured", "<= " target "x", "")
        return
    }
    show(what, sprintf("%.2fx (%s)", worstRatio, worstTime), "<= " target "x",
         worstRatio <= target ? "ok" : "over")
}
# The results follow a few lines about the machine, from the line that names the columns on.
!started && /^name,/ {
    for (i = 1; i <= NF; ++i) column[unquote($i)] = i
    started = 1
    next
}
started && unquote($column["name"]) ~ /_median$/ {
    n = unquote($column["name"])
    sub(/_median$/, "", n)
    ratio[n] = $column["ratio"] + 0
    allocs[n] = $column["allocs"] + 0
    time[n] = sprintf("%.1f %s", $column["real_time"], $column["time_unit"])
}
END {
    printf "| %-58s | %-22s | %-10s | %-4s |\n", "what", "now", "target", ""
    printf "|%s|%s|%s|%s|\n", "------------------------------------------------------------",
        "------------------------", "------------", "------"
    row("FFTAudio 1024 vs FFTW float r2c 1024", "^Transform/FFTAudio/", 6)
    row("clsFourier 1024 as LEDBars uses it vs FFTW", "^Transform/clsFourier1024/", 8)
    row("FrequencyWaves frame vs memset, 1920x1080", "^Frame/FrequencyWaves/1920x1080$", 1.5)
    row("Bars2 frame, 1920x1080", "^Frame/Bars2/1920x1080$", 0.5)
    row("Spectrum \"Line\", worst fill, 1920x1080", "^Frame/Spectrum/Line/.*/1920x1080$", 1.5)
    row("Spectrum \"Bars\"/\"Led\", worst fill, 1920x1080",
        "^Frame/Spectrum/(Bars|Led)/.*/1920x1080$", 1.2)
    row("Oscilloscope \"Solid\" Double, Data 3, 1920x1080",
        "^Frame/Oscillscope/Solid/Double/Data3/1920x1080$", 1.5)
    row("Scope frame, 1920x1080", "^Frame/Scope/1920x1080$", 0.3)
    most = 0
    for (n in allocs) if (allocs[n] > most) { most = allocs[n]; mostName = n }
    show("heap allocations per frame, most of any benchmark",
         most == 0 ? "0" : sprintf("%.2f (%s)", most, mostName), "0", most == 0 ? "ok" : "over")
    if (render != "") {
        show("zymvis render --plugin all, 1920x1080, " cores " cores", render " frames/s",
             "drawing", "")
    }
}' "$scratch/results.csv"

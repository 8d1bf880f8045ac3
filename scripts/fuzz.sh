#!/usr/bin/env bash
# Builds the fuzz targets (clang-14, libFuzzer, ASan and UBSan) and runs them side by side,
# each for the seconds given, over its seed corpus in fuzz/corpus/<target>.
#   scripts/fuzz.sh [--no-merge] [seconds] [target...]
# Afterwards the inputs that reached code the corpus did not are merged, minimised, into
# fuzz/corpus/<target> (unless --no-merge). A crash or a broken rule fails the run; its
# input, minimised, is left in build/fuzz/finds/.
set -euo pipefail
cd "$(dirname "$0")/.."

merge=1
if [ "${1:-}" = "--no-merge" ]; then
    merge=0
    shift
fi
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(ini_store_fuzzer settings_load_fuzzer draw_vis_fuzzer call_fuzzer)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

bin=build/fuzz/fuzz
finds=build/fuzz/finds
mkdir -p "$finds"
# The settings files the targets write, every save synced, live in memory where it can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

run() {
    local target=$1 work=build/fuzz/corpus/$1
    mkdir -p "$work" "fuzz/corpus/$target"
    # New inputs go to the first folder, the one outside the repository.
    "$bin/$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$finds/$target-" "$work" "fuzz/corpus/$target" \
        >"build/fuzz/$target.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
    run "$target" &
    pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then
        grep -h '^stat::number_of_executed_units' "build/fuzz/${targets[$i]}.log" |
            sed "s/^/${targets[$i]}: /"
    else
        failed+=("${targets[$i]}")
    fi
done

for target in "${failed[@]}"; do
    echo "== $target found a fault (build/fuzz/$target.log):"
    grep -a -m 5 -E 'ERROR|broken|SUMMARY' "build/fuzz/$target.log" || true
    for find in "$finds/$target"-*; do
        [ -e "$find" ] || continue
        case "$find" in *.min) continue ;; esac
        "$bin/$target" -minimize_crash=1 -runs=20000 -exact_artifact_path="$find.min" \
            "$find" >/dev/null 2>&1 || true
        echo "   input: $find, minimised: $find.min"
    done
done

if [ "$merge" -eq 1 ]; then
    for target in "${targets[@]}"; do
        "$bin/$target" -merge=1 "fuzz/corpus/$target" "build/fuzz/corpus/$target" \
            >"build/fuzz/$target.merge.log" 2>&1
        echo "$target: $(ls "fuzz/corpus/$target" | wc -l) inputs in the corpus"
    done
fi

[ ${#failed[@]} -eq 0 ]

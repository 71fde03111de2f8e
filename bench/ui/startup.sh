#!/usr/bin/env bash
# Start-up figures of the window: launch to first paint, launch to an idle event loop, and
# opening a 128-channel file with the grid refilled. Runs the measuring program several times
# and prints the medians. Usage: bench/ui/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
program="$build/bench/ui/rqm47_startup_bench"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

paint=(); idle=(); open=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    out=$("$program" 2>/dev/null)
    p=$(sed -n 's/^paint_realtime_ns=//p' <<<"$out")
    i=$(sed -n 's/^idle_realtime_ns=//p' <<<"$out")
    paint+=($(( (p - start) / 1000 )))
    idle+=($(( (i - start) / 1000 )))
    open+=("$(sed -n 's/^open_refill_us=//p' <<<"$out")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "runs: $runs (platform $QT_QPA_PLATFORM)"
echo "launch to first paint:   $(median "${paint[@]}") us (goal 300000)"
echo "launch to idle loop:     $(median "${idle[@]}") us"
echo "open 128 channels+grid:  $(median "${open[@]}") us (goal 5000)"

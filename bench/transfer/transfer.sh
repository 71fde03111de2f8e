#!/usr/bin/env bash
# Times a full read and a full write against the emulated radio at 9600-baud pace and prints
# the ratio to the floor: the wire time at 9600 baud of every byte in both directions plus
# 20 ms after each reply. Two spans are timed: the exchange as the radio sees it (first byte
# of the handshake to the end byte) and the whole command (start of rqm47-cli to its exit,
# which adds the 200 ms wait after the end byte and the program's start and file handling).
# Usage: bench/transfer/transfer.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
cli="$build/cli/rqm47-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cli" new -o "$work/image.dat"

# One paced transfer; prints "exchange_ms command_ms floor_ms".
measure() {
    local mode=$1
    "$cli" emulate --pace >"$work/emulator.out" 2>"$work/emulator.err" &
    local emulator=$!
    local port=""
    for _ in $(seq 200); do
        port=$(sed -n 's/^port: //p' "$work/emulator.out")
        [ -n "$port" ] && break
        sleep 0.05
    done
    [ -n "$port" ] || { echo "emulator did not start" >&2; exit 1; }
    local start end
    start=$(date +%s%N)
    if [ "$mode" = read ]; then
        "$cli" read --port "$port" -o "$work/read.dat" 2>/dev/null
    else
        "$cli" write --port "$port" "$work/image.dat" 2>/dev/null
    fi
    end=$(date +%s%N)
    wait "$emulator"
    # "... 62 frames, 242 bytes in, 3979 bytes out; last session 5738.5 ms ..."
    local figures
    figures=$(sed -n 's/.* \([0-9]*\) frames, \([0-9]*\) bytes in, \([0-9]*\) bytes out; last session \([0-9.]*\) ms.*/\1 \2 \3 \4/p' \
        "$work/emulator.err")
    awk -v command_ns=$((end - start)) -v figures="$figures" 'BEGIN {
        split(figures, f, " ")
        replies = f[1] - 1  # the end byte has no reply
        floor = (f[2] + f[3]) * 10 * 1000 / 9600 + replies * 20
        printf "%.1f %.1f %.1f %d %d %d\n", f[4], command_ns / 1e6, floor, f[2], f[3], replies
    }'
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "runs: $runs, emulated radio at 9600 baud (--pace)"
for mode in read write; do
    exchange=(); command=(); floor=""; detail=""
    for _ in $(seq "$runs"); do
        read -r e c f bin bout replies < <(measure "$mode")
        exchange+=("$e"); command+=("$c"); floor=$f
        detail="$bin bytes to the radio, $bout from it, $replies replies"
    done
    e=$(median "${exchange[@]}"); c=$(median "${command[@]}")
    echo "$mode: $detail"
    awk -v e="$e" -v c="$c" -v f="$floor" 'BEGIN {
        printf "  floor     %8.1f ms\n", f
        printf "  exchange  %8.1f ms  ratio %.3f (goal 1.05)\n", e, e / f
        printf "  command   %8.1f ms  ratio %.3f\n", c, c / f
    }'
done

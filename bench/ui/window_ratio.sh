#!/usr/bin/env bash
# Start-up of the window against the platform's floor, under a real X server: a bare Qt main
# window is built on the spot from the same Qt, then the bare window, rqm47 in English and rqm47
# in Chinese are launched in turn (interleaved, after one warm-up round), each timed from launch
# until its titled window is mapped, with its resident memory read 500 ms later.
# Prints the medians and the ratios to the bare window. Needs Xvfb (package xvfb), run without
# server resets so that every launch meets the same server.
# Usage: bench/ui/window_ratio.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
rqm47="$build/ui/main/rqm47"
[ -x "$rqm47" ] || { echo "no $rqm47: build first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: apt-get install xvfb" >&2; exit 2; }

work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/map_watch" "$here/map_watch.c" -lX11
g++ -O2 -fPIC -std=c++17 -o "$work/bare_window" "$here/bare_window.cpp" \
    $(pkg-config --cflags --libs Qt6Widgets)

# A display number nobody uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -noreset -nolisten tcp -screen 0 1920x1080x24 >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
done
mkdir -m 700 "$work/runtime"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
unset SESSION_MANAGER

# Each language in a settings store of its own, away from the user's.
for language in en zh; do
    mkdir -p "$work/$language/config/QN" "$work/$language/data"
done
printf '[General]\nlanguage=0\n' >"$work/en/config/QN/RQ-M47.conf"
printf '[General]\nlanguage=1\n' >"$work/zh/config/QN/RQ-M47.conf"

# One launch: prints "MAP_US RSS_KB".
launch() {
    local name=$1
    case $name in
        bare) "$work/map_watch" "Bare Qt window" 500 "$work/bare_window" ;;
        en | zh) XDG_CONFIG_HOME="$work/$name/config" XDG_DATA_HOME="$work/$name/data" \
                     "$work/map_watch" "RQ-M47" 500 "$rqm47" ;;
    esac | awk -F= '/^map_us=/ {m=$2} /^rss_kb=/ {r=$2} END {print m, r}'
}

declare -A map rss
for name in bare en zh; do launch "$name" >/dev/null; done  # warm-up
for _ in $(seq "$runs"); do
    for name in bare en zh; do
        read -r m r < <(launch "$name")
        map[$name]+="$m "
        rss[$name]+="$r "
    done
done

median() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
bare_map=$(median "${map[bare]}")
bare_rss=$(median "${rss[bare]}")
echo "runs: $runs interleaved, Xvfb :$display -noreset, launch until the titled window is mapped"
printf '%-16s %10s %8s %12s %8s\n' program "map (ms)" ratio "memory (MB)" ratio
declare -A label=([bare]="bare QMainWindow" [en]="rqm47 English" [zh]="rqm47 Chinese")
for name in bare en zh; do
    m=$(median "${map[$name]}")
    r=$(median "${rss[$name]}")
    printf '%-16s %10s %8s %12s %8s\n' "${label[$name]}" "$(awk -v v="$m" 'BEGIN {printf "%.1f", v / 1000}')" \
        "$(ratio "$m" "$bare_map")" "$(awk -v v="$r" 'BEGIN {printf "%.1f", v / 1024}')" "$(ratio "$r" "$bare_rss")"
done

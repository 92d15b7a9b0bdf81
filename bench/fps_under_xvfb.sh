#!/usr/bin/env bash
# Frames per second of the real program on a real X server (Xvfb), animating flat out
# with --no-vsync, at the default 15 x 15 mesh and at 100 x 100.
# Usage: bench/fps_under_xvfb.sh [build-dir]   (needs xvfb; run after `make build`)
set -euo pipefail
build=${1:-build}
exe=$build/quorvex
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display SDL_VIDEODRIVER=x11

# A script: optionally grow the mesh to 100 x 100 with the Display dialog's arrows, then
# run N frames.
script() {
    local size=$1 frames=$2
    echo "menu Run"
    if [ "$size" = 100 ]; then
        echo "menu Display"
        for _ in $(seq 85); do echo "dialog Display scroll 110 lineup"; echo "dialog Display scroll 111 lineup"; done
        echo "dialog Display click 203"
    fi
    echo "frames $frames"
}

# Seconds for a run of N frames.
run() {
    script "$1" "$2" > "$work/s.txt"
    local start end
    start=$(date +%s.%N)
    "$exe" --no-vsync --script "$work/s.txt"
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' 
}

printf '| mesh | frames per second |\n|---|---|\n'
for size in 15 100; do
    short=$(run $size 200)
    long=$(run $size 2200)
    # The difference of two runs leaves out start-up and the set-up lines.
    awk -v n="$size" -v s="$short" -v l="$long" 'BEGIN { printf "| %s x %s | %.0f |\n", n, n, 2000 / (l - s) }' 
done

#!/usr/bin/env bash
# The real window on a real X server (Xvfb, no GPU): the side-by-side benchmark of the
# frame against its floors, then the program itself through each present path: frames
# per second with --no-vsync, the share of a core while paced at 60 Hz, the time from
# start to the end of a run of one frame, and the most resident memory.
# Usage: bench/window_under_xvfb.sh [build-dir]   (after `make bench`; needs xvfb)
set -euo pipefail
build=${1:-build}
exe=$build/quorvex
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$(( 90 + RANDOM % 100 ))
Xvfb "$display" -screen 0 3840x2160x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display SDL_VIDEODRIVER=x11

echo "## Side by side (bench_window)"
"$build/bench_window" --benchmark_repetitions="${REPETITIONS:-3}" --benchmark_report_aggregates_only=true \
    --benchmark_counters_tabular=true 2>/dev/null | grep -E "^(Benchmark|-|BM_.*_median)" || true

# A script: a client size, optionally the mesh grown to 100 x 100 with the Display
# dialog's arrows, then Run and N frames.
script() {
    local size=$1 width=$2 height=$3 frames=$4
    [ "$width" != 392 ] && echo "resize $width $height"
    if [ "$size" = 100 ]; then
        echo "menu Display"
        for _ in $(seq 85); do echo "dialog Display scroll 110 lineup"; echo "dialog Display scroll 111 lineup"; done
        echo "dialog Display click 203"
    fi
    echo "menu Run"
    echo "frames $frames"
}

# "wall user system maxrss-KB" of one run.
run() {
    local path=$1 size=$2 width=$3 height=$4 frames=$5; shift 5
    script "$size" "$width" "$height" "$frames" > "$work/s.txt"
    /usr/bin/time -f "%e %U %S %M" -o "$work/t.txt" "$exe" --present "$path" "$@" --script "$work/s.txt"
    cat "$work/t.txt"
}

echo
echo "## The program"
printf '| path | mesh | client | fps --no-vsync | fps paced | cores paced | max RSS |\n|---|---|---|---|---|---|---|\n'
for path in gl surface; do
    for case in "15 392 353" "100 392 353" "15 1920 1080" "100 1920 1080" "15 3840 2160"; do
        set -- $case
        # The difference of a short and a long run leaves out start-up and set-up.
        read -r ws _ _ _ < <(run "$path" "$1" "$2" "$3" 50 --no-vsync)
        read -r wl _ _ _ < <(run "$path" "$1" "$2" "$3" 550 --no-vsync)
        read -r ps us ss _ < <(run "$path" "$1" "$2" "$3" 60)
        read -r pl ul sl rss < <(run "$path" "$1" "$2" "$3" 360)
        awk -v p="$path" -v n="$1" -v w="$2" -v h="$3" -v ws="$ws" -v wl="$wl" -v ps="$ps" -v pl="$pl" \
            -v us="$us" -v ss="$ss" -v ul="$ul" -v sl="$sl" -v rss="$rss" 'BEGIN {
            printf "| %s | %s x %s | %s x %s | %.0f | %.1f | %.3f | %.0f MB |\n", p, n, n, w, h,
                500 / (wl - ws), 300 / (pl - ps), (ul + sl - us - ss) / (pl - ps), rss / 1024 }'
    done
done

echo
echo "## Start-up: start to exit after the first frame (best of 5)"
printf 'frames 1\n' > "$work/one.txt"
for path in gl surface; do
    best=99
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f "%e %M" -o "$work/t.txt" "$exe" --present "$path" --script "$work/one.txt"
        read -r wall rss < "$work/t.txt"
        best=$(awk -v a="$best" -v b="$wall" 'BEGIN { print (b < a) ? b : a }')
    done
    echo "$path: ${best} s, max RSS $(( rss / 1024 )) MB"
done

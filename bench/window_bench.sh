#!/usr/bin/env bash
# Measures the window on a virtual X display (Xvfb): the real t4200sim's start to its first shown
# main window and its idle cost, then window_bench for the motor at 60 Hz. Builds a release build.
#   bench/window_bench.sh [BUILD_DIR] [--scope]   (--scope: with the trend scope open)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DT4200_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target t4200sim window_bench >/dev/null

# A settings folder of its own, with the start-up dialogs off: their modal loops would hold up
# window_bench and count in the idle figure.
source scripts/fresh-settings.sh

# -noreset: the server would otherwise reset as each run's program, its last client, goes, and a
# program started during the reset would find no display.
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" bash -c '
    set -euo pipefail
    program=$1
    bench=$2
    errors=$4/t4200sim.errors
    # Start to the main window mapped on the display, five runs, as seen from outside.
    times=()
    for run in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$program" 2>"$errors" &
        pid=$!
        until xdotool search --onlyvisible --name "^T4200 Programming Simulator\$" >/dev/null 2>&1; do
            if ! kill -0 $pid 2>/dev/null || (( $(date +%s%N) - start > 30000000000 )); then
                echo "t4200sim did not show its main window:" >&2
                cat "$errors" >&2
                exit 1
            fi
            sleep 0.002
        done
        times+=($(( ($(date +%s%N) - start) / 1000000 )))
        if [[ $run == 5 ]]; then
            # Idle cost of the real program with main power off, as it starts.
            sleep 3
            read -r -a stat < /proc/$pid/stat
            ticks_before=$(( stat[13] + stat[14] ))
            sleep 10
            read -r -a stat < /proc/$pid/stat
            ticks_after=$(( stat[13] + stat[14] ))
            hz=$(getconf CLK_TCK)
            echo "t4200sim idle CPU:    $(awk -v t=$(( ticks_after - ticks_before )) -v hz=$hz "BEGIN { printf \"%.2f\", t / hz / 10 * 100 }") % of one core over 10 s"
            echo "t4200sim peak memory: $(awk "/VmHWM/ { printf \"%.1f MB\", \$2 / 1024 }" /proc/$pid/status)"
        fi
        kill $pid
        wait $pid 2>/dev/null || true
    done
    sorted=($(printf "%s\n" "${times[@]}" | sort -n))
    echo "t4200sim start to main window: median ${sorted[2]} ms of ${times[*]} ms (includes polling)"
    "$bench" ${3:-}
' window-bench "$build/t4200sim" "$build/bench/window_bench" "${2:-}" "$fresh_settings"

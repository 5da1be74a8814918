#!/usr/bin/env bash
# CPU cost of the standalone window at rest: the application opens at its default size under its own X
# server, with no sound playing, and its CPU time (user + system, from /proc) is read over a fixed window
# of wall time after it has settled. Prints the percentage of one core.
# Usage: window_cpu.sh APP_BINARY [SECONDS] [ARTEFACT_FOLDER]
set -uo pipefail

app=$1
seconds=${2:-20}
artefacts=${3:-${TMPDIR:-/tmp}/bombo-window-cpu}
settle_seconds=2
mkdir -p "$artefacts"
source "$(dirname "$0")/../tests/app/xvfb.sh"

start_xvfb || exit 1
start_app || exit 1
sleep "$settle_seconds" # start-up work (first preview render, font loading) is not the window at rest

# utime and stime are fields 14 and 15 of /proc/PID/stat; the name field (2) holds no spaces here.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$app_pid/stat"
}

ticks_per_second=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks) || exit 1
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(cpu_ticks) || { echo "the application ended during the measurement" >&2; exit 1; }
end_time=$(date +%s.%N)

awk -v t0="$start_ticks" -v t1="$end_ticks" -v hz="$ticks_per_second" -v w0="$start_time" -v w1="$end_time" \
    'BEGIN { printf "window at rest: %.2f %% of one core over %.1f s\n", 100 * (t1 - t0) / hz / (w1 - w0), w1 - w0 }'

quit_app || exit 1

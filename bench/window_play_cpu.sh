#!/usr/bin/env bash
# CPU cost of the standalone window while it plays, beside the same window at rest: the application opens
# at its default size under its own X server, playing into a private JACK server on the dummy driver (no
# sound card; the playhead follows the notes the audio callback plays). The run alternates two phases of
# equal length, the mouse resting on PROBAR throughout: at rest, and with PROBAR clicked with xdotool every
# 500 ms. The application's CPU time (user + system, from /proc) is read over each phase. Prints each phase
# and the mean of each kind, as percentages of one core.
# Usage: window_play_cpu.sh APP_BINARY [SECONDS_PER_PHASE] [ROUNDS] [ARTEFACT_FOLDER]
set -uo pipefail

app=$1
seconds=${2:-10}
rounds=${3:-2}
artefacts=${4:-${TMPDIR:-/tmp}/bombo-window-play-cpu}
settle_seconds=2
click_period=0.5
mkdir -p "$artefacts"
source "$(dirname "$0")/../tests/app/xvfb.sh"
source "$(dirname "$0")/../tests/app/jack.sh"

clicker_pid=""
stop_own_helpers() {
    [[ -n "$clicker_pid" ]] && kill "$clicker_pid" 2>/dev/null
    return 0
}
start_window_on_jack bombo-cpu

find_panel
probar_x=$(screen_x 1342)
probar_y=$(screen_y 678)
xdotool mousemove "$probar_x" "$probar_y"
sleep "$settle_seconds" # start-up work (first preview render, font loading) is not the window at rest

# utime and stime are fields 14 and 15 of /proc/PID/stat; the name field (2) holds no spaces here.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$app_pid/stat"
}
ticks_per_second=$(getconf CLK_TCK)

# Percentage of one core over one phase of `seconds`.
measure_phase() {
    local t0 t1 w0 w1
    t0=$(cpu_ticks) || return 1
    w0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(cpu_ticks) || return 1
    w1=$(date +%s.%N)
    awk -v t0="$t0" -v t1="$t1" -v hz="$ticks_per_second" -v w0="$w0" -v w1="$w1" \
        'BEGIN { printf "%.2f", 100 * (t1 - t0) / hz / (w1 - w0) }'
}

click_probar_forever() {
    while true; do
        xdotool mousedown 1
        sleep 0.05
        xdotool mouseup 1
        sleep "$(awk -v p="$click_period" 'BEGIN { print p - 0.05 }')"
    done
}

rest_total=0
play_total=0
for round in $(seq 1 "$rounds"); do
    rest=$(measure_phase) || fail "the application ended during the measurement"
    click_probar_forever &
    clicker_pid=$!
    sleep 0.3 # the first kick starts the playhead
    play=$(measure_phase) || fail "the application ended during the measurement"
    kill "$clicker_pid" 2>/dev/null
    wait "$clicker_pid" 2>/dev/null
    clicker_pid=""
    xdotool mouseup 1 2>/dev/null
    sleep 1 # the last kick ends
    echo "round $round: at rest $rest %, playing (PROBAR every ${click_period} s) $play % of one core"
    rest_total=$(awk -v a="$rest_total" -v b="$rest" 'BEGIN { print a + b }')
    play_total=$(awk -v a="$play_total" -v b="$play" 'BEGIN { print a + b }')
done
awk -v r="$rest_total" -v p="$play_total" -v n="$rounds" -v s="$seconds" \
    'BEGIN { printf "mean over %d rounds of %d s: at rest %.2f %%, playing %.2f %% of one core\n", n, s, r / n, p / n }'

quit_app || fail "the application did not quit cleanly"

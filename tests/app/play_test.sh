#!/usr/bin/env bash
# The application played as a user plays it: under its own X server and a private JACK server on the
# dummy driver, PROBAR and then the C2 key of the on-screen keyboard are clicked with xdotool while
# jack_capture records the output, beside a marker channel that holds the moment of each press; the
# recording is then checked as a listener would hear it.
# Usage: play_test.sh APP_BINARY ARTEFACT_FOLDER
set -uo pipefail

app="$1"
artefacts="$2"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$artefacts"
rm -f "$artefacts"/capture.wav "$artefacts"/capture.wav.tme "$artefacts"/marker.fifo

source "$here/xvfb.sh"
source "$here/jack.sh"

capture_pid=""
marker_pid=""
stop_own_helpers() {
    [[ -n "$capture_pid" ]] && kill "$capture_pid" 2>/dev/null
    { exec 3>&-; } 2>/dev/null # the end of its input lets the marker client leave JACK by itself
    if [[ -n "$marker_pid" ]]; then
        for _ in $(seq 1 30); do
            kill -0 "$marker_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$marker_pid" 2>/dev/null
    fi
    return 0
}

# Synchronous, so that a client late under load (the marker) delays the cycle instead of losing its output.
start_window_on_jack bombo-play --sync
sleep 1 # let the window settle after its first paint

find_panel
echo "panel ${panel_w} wide at $panel_x,$panel_y"

# The press marker: the dummy driver keeps its own pace, so a press is timed on the recording's clock.
mkfifo "$artefacts/marker.fifo"
python3 "$here/jack_marker.py" <"$artefacts/marker.fifo" >"$artefacts/marker.log" 2>&1 &
marker_pid=$!
exec 3>"$artefacts/marker.fifo"
for _ in $(seq 1 50); do
    grep -q ready "$artefacts/marker.log" && break
    kill -0 "$marker_pid" 2>/dev/null || fail "the marker client ended: $(cat "$artefacts/marker.log")"
    sleep 0.1
done
grep -q ready "$artefacts/marker.log" || fail "the marker client did not start"

jack_capture --daemon -S -b 32 -c 3 -d 8 --port BOMBO:out_1 --port BOMBO:out_2 --port marker:out \
    "$artefacts/capture.wav" >"$artefacts/capture.log" 2>&1 </dev/null &
capture_pid=$!
# Recording has begun once the first frame arrived (its time file exists) and all three ports feed it.
recording=""
for _ in $(seq 1 100); do
    if [[ -s "$artefacts/capture.wav.tme" ]] &&
        (($(jack_lsp -c 2>/dev/null | awk '/^jack_capture:/ { on = 1; next } /^[^ \t]/ { on = 0 } on' | wc -l) == 3)); then
        recording=1
        break
    fi
    kill -0 "$capture_pid" 2>/dev/null || fail "jack_capture ended: $(cat "$artefacts/capture.log")"
    sleep 0.1
done
[[ -n "$recording" ]] || fail "jack_capture did not start recording"
sleep 0.3

# Holds the mouse on a design point for a while, marking the moment of the press.
press() {
    xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")"
    sleep 0.2
    echo mark >&3
    xdotool mousedown 1
    sleep "$3"
    xdotool mouseup 1
}

press 1342 678 0.3 # PROBAR: the tuning note, A1 by default
sleep 1.5
press 520.7 940 0.3 # the C2 key (the eighth white key from the left)

wait "$capture_pid"
capture_pid=""
[[ -s "$artefacts/capture.wav" ]] || fail "nothing was recorded"
kill -0 "$app_pid" 2>/dev/null || fail "the application crashed while playing"

python3 "$here/analyse_capture.py" "$artefacts/capture.wav" A1 C2 || fail "the recording does not sound right"

quit_app || fail "the application did not quit cleanly"
echo "PASS: PROBAR and the keyboard played the kick through JACK"

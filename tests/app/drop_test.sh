#!/usr/bin/env bash
# Files dropped on the real window as a file manager drops them (X drag and drop, from a small drag source
# of the test's own): a text file dropped on click panel A changes nothing, and an audio file dropped right
# after it, straight onto the same spot, becomes the panel's sample.
# Usage: drop_test.sh APP_BINARY XDND_DROP_BINARY ARTEFACT_FOLDER
set -uo pipefail
app="$1"
xdnd_drop="$2"
artefacts="$3"
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png

source "$(dirname "$0")/xvfb.sh"

start_xvfb || fail "Xvfb did not start"
start_app || fail "no BOMBO window appeared"
files="$scratch_home/drops"
mkdir -p "$files"
echo "not audio" >"$files/notes.txt"
python3 - "$files/tok.wav" <<'EOF' || fail "could not write the test WAV"
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(44100)
    w.writeframes(b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 2000 * i / 44100)))
                           for i in range(4410)))
EOF
sleep 1
find_panel

# Click panel A, as shown on the screen; a drop lands on its empty space above the knobs.
panel_a="$(($(screen_x 1470) - $(screen_x 1272)))x$(($(screen_y 344) - $(screen_y 128)))+$(screen_x 1272)+$(screen_y 128)"
drop_x=$(screen_x 1300)
drop_y=$(screen_y 200)
panel_a_pixels() {
    import -window root "$artefacts/$1" || fail "screenshot failed"
    convert "$artefacts/$1" -crop "$panel_a" +repage rgb:- | md5sum
}

before=$(panel_a_pixels before.png)
"$xdnd_drop" "$drop_x" "$drop_y" "$files/notes.txt" || fail "the text file's drop was not finished"
sleep 0.5
[[ "$(panel_a_pixels after-text.png)" == "$before" ]] || fail "a text file dropped on click panel A changed it"

"$xdnd_drop" "$drop_x" "$drop_y" "$files/tok.wav" || fail "the WAV's drop was not finished"
landed=""
for _ in $(seq 1 10); do
    sleep 0.3
    [[ "$(panel_a_pixels after-wav.png)" != "$before" ]] && { landed=1; break; }
done
[[ -n "$landed" ]] || fail "the WAV dropped on click panel A after a refused drop was ignored"

kill -0 "$app_pid" 2>/dev/null || fail "the application crashed"
quit_app || fail "the application did not quit cleanly"
echo "PASS: after a refused drop, the next audio file dropped on the panel lands"

#!/usr/bin/env bash
# The standalone application in a real window under its own X server: it opens, its window shows the panel
# in the default theme, and it quits cleanly on SIGINT.
# Usage: screenshot_test.sh APP_BINARY ARTEFACT_FOLDER
set -u

app="$1"
artefacts="$2"
mkdir -p "$artefacts"
shot="$artefacts/screenshot.png"

# The real ImageMagick, not a stand-in that may sit earlier on PATH.
magick_convert=convert
[ -x /usr/bin/convert ] && magick_convert=/usr/bin/convert

fail() {
    echo "FAIL: $*"
    exit 1
}

display_number=""
for n in $(seq 101 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display_number=$n
        break
    fi
done
[ -n "$display_number" ] || fail "no free X display"
display=":$display_number"

scratch=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >"$artefacts/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo -display "$display" >/dev/null 2>&1 || fail "Xvfb did not start"

# A fresh home: no settings, no "tema.txt", no "ventana.txt", so the window opens at its defaults.
mkdir -p "$scratch/home/Documents" "$scratch/tmp"
env -u XDG_DOCUMENTS_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    HOME="$scratch/home" TMPDIR="$scratch/tmp" DISPLAY="$display" "$app" >"$artefacts/app.log" 2>&1 &
app_pid=$!

# Wait for the window, then give it time to paint.
window=""
for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || fail "the application exited before showing its window"
    window=$(xwininfo -display "$display" -root -tree 2>/dev/null | grep -m1 '"BOMBO"' | awk '{print $1}')
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "no BOMBO window appeared"
sleep 3

import -display "$display" -window root "$shot" || fail "screenshot failed"

# Not blank: the panel has many distinct colours.
colours=$("$magick_convert" "$shot" -format "%k" info:)
echo "distinct colours: $colours"
[ "$colours" -gt 500 ] || fail "the screenshot looks blank ($colours colours)"

# The window's content area (the editor) sits at the bottom of the window; its panel is 1280 x 800 at the
# default scale. Find the window on screen and sample the HARDWARE background between two panels' shadows.
geometry=$(xwininfo -display "$display" -id "$window")
win_x=$(echo "$geometry" | awk '/Absolute upper-left X/ {print $4}')
win_y=$(echo "$geometry" | awk '/Absolute upper-left Y/ {print $4}')
win_w=$(echo "$geometry" | awk '/Width:/ {print $2}')
win_h=$(echo "$geometry" | awk '/Height:/ {print $2}')
echo "window at $win_x,$win_y size ${win_w}x$win_h"

# The editor fills the window's client area, which sits inside a 4 px frame at the window's bottom right.
scale_w=1280
scale_h=800
editor_x=$((win_x + win_w - 4 - scale_w))
editor_y=$((win_y + win_h - 4 - scale_h))

pixel() {
    "$magick_convert" "$shot" -crop "1x1+$1+$2" -format "%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]" info:
}

# HARDWARE's background runs top to bottom from 0xD8D3CC to 0xBDB7AF; the gutters beside the panels at the
# far left and right of the panel are clear of the panels' shadows.
for design_y in 200 360 520; do
    for design_x in 2 1597; do
        x=$((editor_x + design_x * 4 / 5))
        y=$((editor_y + design_y * 4 / 5))
        read -r r g b <<<"$(pixel "$x" "$y")"
        expected=$(awk -v t="$design_y" 'BEGIN { t /= 1000; printf "%d %d %d", 216 + (189 - 216) * t + 0.5, 211 + (183 - 211) * t + 0.5, 204 + (175 - 204) * t + 0.5 }')
        read -r er eg eb <<<"$expected"
        for pair in "$r $er" "$g $eg" "$b $eb"; do
            read -r got want <<<"$pair"
            diff=$((got - want))
            [ "${diff#-}" -le 3 ] || fail "background at design ($design_x, $design_y) is $r,$g,$b, expected $er,$eg,$eb"
        done
    done
done
echo "background matches the HARDWARE theme"

# The panel alone, for looking at (the README's picture comes from here).
"$magick_convert" "$shot" -crop "${scale_w}x${scale_h}+$editor_x+$editor_y" +repage "$artefacts/panel.png" ||
    fail "could not crop the panel"

# JUCE's standalone application quits cleanly on SIGINT.
kill -INT "$app_pid"
status=""
for _ in $(seq 1 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        wait "$app_pid"
        status=$?
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "the application did not quit within 10 s of SIGINT"
app_pid=""
[ "$status" -eq 0 ] || fail "the application exited with $status"
echo "PASS: window opened, showed the panel and closed cleanly"

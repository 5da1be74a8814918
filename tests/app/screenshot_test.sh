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

source "$(dirname "$0")/xvfb.sh"
start_xvfb || fail "Xvfb did not start"
start_app || fail "no BOMBO window appeared"
window=$app_window
display=$DISPLAY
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

quit_app || fail "the application did not quit cleanly when asked"
echo "PASS: window opened, showed the panel and closed cleanly"

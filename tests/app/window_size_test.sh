#!/usr/bin/env bash
# The largest window size, chosen from the settings menu in the real window on a 1920 x 1200 screen, keeps
# the whole window on the screen (its resizer and keyboard in reach) and is remembered.
# Usage: window_size_test.sh APP_BINARY ARTEFACT_FOLDER
set -uo pipefail
app="$1"
artefacts="$2"
mkdir -p "$artefacts"

source "$(dirname "$0")/xvfb.sh"
start_xvfb || fail "Xvfb did not start"
start_app || fail "no BOMBO window appeared"
sleep 1

window_geometry() {
    local info
    info=$(xwininfo -id "$app_window")
    win_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    win_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    win_w=$(awk '/Width:/ {print $2}' <<<"$info")
    win_h=$(awk '/Height:/ {print $2}' <<<"$info")
}

# The pop-up menus are windows of their own named "menu"; prints "id x y width height" of the newest.
newest_menu() {
    xwininfo -root -tree | awk '/"menu": / { split($(NF-1), g, /[x+]/); print $1, g[3], g[4], g[1], g[2] }' | head -1
}

window_geometry
echo "window ${win_w}x$win_h at $win_x,$win_y"
panel_w=$((win_w - 8))
panel_x=$((win_x + 4))
panel_y=$((win_y + win_h - 4 - panel_w * 10 / 16))

# The gear button, centred at design (1258, 42).
xdotool mousemove $((panel_x + 1258 * panel_w / 1600)) $((panel_y + 42 * panel_w / 1600)) click 1
sleep 1
read -r menu_id menu_x menu_y menu_w menu_h <<<"$(newest_menu)"
[[ -n "${menu_id:-}" ]] || fail "the settings menu did not open"

# Hovering its first item opens the window-size sub-menu; its last item is 115 %.
xdotool mousemove $((menu_x + menu_w / 2)) $((menu_y + 8))
sleep 1.2
read -r sub_id sub_x sub_y sub_w sub_h <<<"$(newest_menu)"
[[ "${sub_id:-}" != "$menu_id" ]] || fail "the window-size sub-menu did not open"
xdotool mousemove $((sub_x + sub_w / 2)) $((menu_y + 8))
sleep 0.3
xdotool mousemove $((sub_x + sub_w / 2)) $((sub_y + sub_h - 9))
sleep 0.3
xdotool click 1
sleep 1.5

window_geometry
echo "after 115 %: window ${win_w}x$win_h at $win_x,$win_y"
((win_w == 1848)) || fail "the window is ${win_w} wide, expected 1840 plus its frame"
((win_x >= 0 && win_y >= 0 && win_x + win_w <= 1920 && win_y + win_h <= 1200)) ||
    fail "the window runs off the 1920 x 1200 screen"

sleep 1 # the scale is written half a second after the change
saved=$(cat "$scratch_home/Documents/NADIR-AUDIO/BOMBO/ventana.txt" 2>/dev/null)
[[ "$saved" == "1.150" ]] || fail "ventana.txt holds '$saved', expected 1.150"

quit_app || fail "the application did not quit cleanly"
echo "PASS: the largest size stays on the screen"

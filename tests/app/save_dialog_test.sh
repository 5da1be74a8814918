#!/usr/bin/env bash
# The save dialog used as a user uses it, in the real window under its own X server: GUARDAR opens it in
# the kit's colours with the name field ready for typing, the typed name is the one saved and nothing more
# shows; a save that cannot be written (the presets folder is a file, which stops root too) is told in a
# message box, which Return closes.
# Usage: save_dialog_test.sh APP_BINARY ARTEFACT_FOLDER
set -uo pipefail
app="$1"
artefacts="$2"
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png

source "$(dirname "$0")/xvfb.sh"

# Waits until a window of that title other than the one given is on the screen and painted; prints its id.
wait_for_window() {
    local title=$1 other=${2:-} id
    for _ in $(seq 1 50); do
        id=$(windows_named "$title" | grep -vx "${other:-none}" | head -1)
        if [[ -n "$id" ]] && xwininfo -id "$id" | grep -q 'IsViewable'; then
            sleep 0.5
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits until no window of that title is left.
wait_for_no_window() {
    for _ in $(seq 1 30); do
        [[ -z "$(windows_named "$1")" ]] && return 0
        sleep 0.1
    done
    return 1
}

# The dialog's own background, sampled in its left margin, is the kit's 0x0B1018.
expect_kit_colours() {
    local id=$1 shot=$2 info x y h r g b
    info=$(xwininfo -id "$id")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    import -window root "$artefacts/$shot" || fail "screenshot failed"
    read -r r g b <<<"$(convert "$artefacts/$shot" -crop "1x1+$((x + 6))+$((y + h / 2))" \
        -format "%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]" info:)"
    for pair in "$r 11" "$g 16" "$b 24"; do
        read -r got want <<<"$pair"
        diff=$((got - want))
        [ "${diff#-}" -le 3 ] || fail "the dialog's background is $r,$g,$b, not the kit's 11,16,24"
    done
}

# Opens the save dialog from the top bar's GUARDAR, types a name over "Mi kick" and presses Return.
save_as() {
    find_panel
    xdotool mousemove "$(screen_x 888)" "$(screen_y 42)" click 1
    dialog=$(wait_for_window "Guardar preset") || fail "GUARDAR opened no dialog"
    expect_kit_colours "$dialog" "$2"
    xdotool type --delay 20 "$1"
    xdotool key Return
    for _ in $(seq 1 30); do
        windows_named "Guardar preset" | grep -qx "$dialog" || return 0
        sleep 0.1
    done
    fail "Return did not close the dialog"
}

start_xvfb || fail "Xvfb did not start"

# A save that works.
start_app || fail "no BOMBO window appeared"
sleep 1
save_as "Bombo uno" dialog.png
presets="$scratch_home/Documents/NADIR-AUDIO/BOMBO/Presets"
sleep 0.5
[[ -f "$presets/Bombo uno.kezp" ]] || fail "the typed name was not saved: $(ls "$presets" 2>&1)"
[[ ! -e "$presets/Mi kick.kezp" ]] || fail "\"Mi kick\" was written instead of the typed name"
[[ -z "$(windows_named "Guardar preset")" ]] || fail "a message showed after a save that worked"
quit_app || fail "the application did not quit cleanly"
echo "the typed name was saved, with no message"

# A save that fails: the presets folder is a file.
rm -rf "$scratch_home"
scratch_home=$(mktemp -d)
mkdir -p "$scratch_home/Documents/NADIR-AUDIO/BOMBO"
echo "not a folder" >"$scratch_home/Documents/NADIR-AUDIO/BOMBO/Presets"
start_app || fail "no BOMBO window appeared"
sleep 1
save_as "Bombo dos" failing-dialog.png
message=$(wait_for_window "Guardar preset" "$dialog") || fail "a failed save showed no message"
expect_kit_colours "$message" message.png
xdotool key Return
wait_for_no_window "Guardar preset" || fail "Return did not close the message"
kill -0 "$app_pid" 2>/dev/null || fail "the application crashed"
quit_app || fail "the application did not quit cleanly"
echo "PASS: the save dialog takes the typed name, in the kit's colours, and a failed save is told"

#!/usr/bin/env bash
# The playhead as a user sees it: the application plays into a private JACK server on the dummy driver,
# PROBAR is clicked with xdotool, and the curve plot is grabbed from the screen while each kick sounds. A
# grab shows the playhead when one or two columns of the plot have brightened against a grab at rest.
# Usage: playhead_test.sh APP_BINARY ARTEFACT_FOLDER
set -uo pipefail

app="$1"
artefacts="$2"
mkdir -p "$artefacts"
kicks=6
grabs_per_kick=2

# The real ImageMagick, not a stand-in that may sit earlier on PATH.
magick_convert=convert
[ -x /usr/bin/convert ] && magick_convert=/usr/bin/convert

source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/jack.sh"
start_window_on_jack bombo-playhead
find_panel
sleep 2 # the first preview render and paint

# The plot between its handles' labels and its time scale, in screen pixels.
x0=$(screen_x 370)
y0=$(screen_y 200)
width=$(($(screen_x 1210) - x0))
height=$(($(screen_y 520) - y0))

# Each column's mean grey level of one grab of the plot, one a line.
grab_columns() {
    import -window root -crop "${width}x${height}+${x0}+${y0}" "$artefacts/$1.png" || return 1
    "$magick_convert" "$artefacts/$1.png" -colorspace gray -scale "${width}x1!" -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 { print $4 }' >"$artefacts/$1.txt"
}

grab_columns rest || fail "the screen could not be grabbed"
xdotool mousemove "$(screen_x 1342)" "$(screen_y 678)" # PROBAR
sleep 0.3

shown=0
total=0
for kick in $(seq 1 "$kicks"); do
    xdotool click 1
    sleep 0.03
    for grab in $(seq 1 "$grabs_per_kick"); do
        name="kick$kick-$grab"
        grab_columns "$name" || fail "the screen could not be grabbed"
        if paste "$artefacts/rest.txt" "$artefacts/$name.txt" |
            awk '{ if ($2 - $1 > 40) n++ } END { exit !(n >= 1 && n <= 4) }'; then
            shown=$((shown + 1))
        fi
        total=$((total + 1))
    done
    sleep 0.5 # the kick ends
done
kill -0 "$app_pid" 2>/dev/null || fail "the application crashed while playing"
echo "grabs showing the playhead: $shown of $total"
# A grab can come late on a loaded machine, after the kick's end; most must show the line.
((shown * 2 >= total)) || fail "the playhead did not show while the kicks played ($shown of $total grabs)"

quit_app || fail "the application did not quit cleanly"
echo "PASS: the playhead follows the kick"

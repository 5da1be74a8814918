#!/usr/bin/env bash
# The real application opens its window at the default size, and quits cleanly, whatever stands under the
# names of its settings files "tema.txt" and "ventana.txt": a FIFO (a plain read of it waits for a writer
# for ever) or a link to /dev/zero (a whole read of it never ends).
# Usage: odd_settings_files_test.sh APP_BINARY ARTEFACT_FOLDER
set -uo pipefail
app="$1"
artefacts="$2"
mkdir -p "$artefacts"

source "$(dirname "$0")/xvfb.sh"
start_xvfb || fail "Xvfb did not start"

for kind in fifo zero-link; do
    scratch_home=$(mktemp -d)
    settings="$scratch_home/Documents/NADIR-AUDIO/BOMBO"
    mkdir -p "$settings"
    for name in tema.txt ventana.txt; do
        case $kind in
        fifo) mkfifo "$settings/$name" ;;
        zero-link) ln -s /dev/zero "$settings/$name" ;;
        esac
    done

    start_app || fail "$kind: no BOMBO window appeared"
    # The window exists before the processor is made; it is shown only once processor and editor are.
    for _ in $(seq 1 50); do
        xwininfo -id "$app_window" | grep -q "Map State: IsViewable" && break
        kill -0 "$app_pid" 2>/dev/null || fail "$kind: the application crashed"
        sleep 0.1
    done
    xwininfo -id "$app_window" | grep -q "Map State: IsViewable" || fail "$kind: the window never showed"
    sleep 1
    kill -0 "$app_pid" 2>/dev/null || fail "$kind: the application crashed"
    width=$(xwininfo -id "$app_window" | awk '/Width:/ {print $2}')
    # The default scale 0.8 gives a panel 1280 wide; the window adds its frame.
    ((width >= 1280 && width < 1300)) || fail "$kind: window $width wide, not the default size"
    quit_app || fail "$kind: no clean exit"
    [[ -p "$settings/tema.txt" || -L "$settings/tema.txt" ]] || fail "$kind: \"tema.txt\" was replaced"
    echo "$kind: window shown at width $width and closed cleanly"
    rm -rf "$scratch_home"
    unset scratch_home
done

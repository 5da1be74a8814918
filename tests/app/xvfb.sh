# Sourced by the window tests: starts a private X server on a free display and stops it on exit.
# Sets DISPLAY; call start_xvfb first.

# Ends the script as failed, saying why.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_xvfb() {
    local n
    for n in $(seq 90 190); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb :$n -screen 0 1920x1200x24 -nolisten tcp >"$artefacts/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 1 50); do
            if [[ -e /tmp/.X11-unix/X$n ]]; then
                export DISPLAY=:$n
                trap stop_xvfb EXIT
                return 0
            fi
            kill -0 $xvfb_pid 2>/dev/null || break
            sleep 0.1
        done
    done
    echo "could not start Xvfb" >&2
    return 1
}

stop_xvfb() {
    [[ -n "${app_pid:-}" ]] && kill -KILL "$app_pid" 2>/dev/null
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null
    [[ -n "${scratch_home:-}" ]] && rm -rf "$scratch_home"
    return 0
}

# Starts the application in a fresh home (no settings, no "tema.txt", no "ventana.txt", so it opens at
# its defaults) and waits until its window is mapped at its own size; sets app_window to the window's id.
# A caller that needs settings of its own makes scratch_home first and fills it.
start_app() {
    scratch_home=${scratch_home:-$(mktemp -d)}
    mkdir -p "$scratch_home/Documents" "$scratch_home/tmp"
    env -u XDG_DOCUMENTS_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
        HOME="$scratch_home" TMPDIR="$scratch_home/tmp" "$app" >"$artefacts/app.log" 2>&1 &
    app_pid=$!
    for _ in $(seq 1 150); do
        app_window=$(xwininfo -root -tree 2>/dev/null | grep -m1 '"BOMBO"' | awk '{print $1}')
        if [[ -n "$app_window" ]]; then
            wait_for_own_size && return 0
            echo "the BOMBO window never took its own size" >&2
            return 1
        fi
        kill -0 $app_pid 2>/dev/null || { echo "the application ended before showing its window" >&2; return 1; }
        sleep 0.1
    done
    echo "no BOMBO window appeared" >&2
    return 1
}

# The window is mapped before JUCE gives it the editor's bounds (it shows briefly at X's default 128 px
# width): a click placed from that geometry lands off the panel. Waits until the window is wider than any
# such placeholder (the smallest window size is 808 px) and reads the same twice running.
wait_for_own_size() {
    local geometry previous=""
    for _ in $(seq 1 100); do
        geometry=$(xwininfo -id "$app_window" 2>/dev/null | awk '/Absolute upper-left|Width:|Height:/ { print $NF }' | tr '\n' ' ')
        if [[ -n "$geometry" && "$geometry" == "$previous" ]] && (($(awk '{ print $3 }' <<<"$geometry") > 400)); then
            return 0
        fi
        previous=$geometry
        sleep 0.1
    done
    return 1
}

# Asks the application to quit (JUCE quits on SIGINT) and expects a clean exit.
quit_app() {
    kill -INT "$app_pid"
    local waited=0
    while kill -0 "$app_pid" 2>/dev/null && ((waited < 100)); do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "the application did not end when asked" >&2
        return 1
    fi
    wait "$app_pid"
    local rc=$?
    app_pid=""
    if ((rc != 0)); then
        echo "the application ended with status $rc" >&2
        cat "$artefacts/app.log" >&2
        return 1
    fi
}

# Finds the panel on the screen: the editor fills the window's client area inside a 4 px frame at the
# bottom right, scaled as a whole. Sets panel_x, panel_y and panel_w (screen pixels).
find_panel() {
    local info win_x win_y win_w win_h
    info=$(xwininfo -id "$app_window")
    win_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    win_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    win_w=$(awk '/Width:/ {print $2}' <<<"$info")
    win_h=$(awk '/Height:/ {print $2}' <<<"$info")
    panel_w=$((win_w - 8))
    panel_x=$((win_x + 4))
    panel_y=$((win_y + win_h - 4 - panel_w * 10 / 16))
}

# A design point of the panel (1600 x 1000) in screen pixels; call find_panel first.
screen_x() { awk -v d="$1" -v o="$panel_x" -v w="$panel_w" 'BEGIN { printf "%d", o + d * w / 1600 }'; }
screen_y() { awk -v d="$1" -v o="$panel_y" -v w="$panel_w" 'BEGIN { printf "%d", o + d * w / 1600 }'; }

# The ids of the windows with this title, one a line.
windows_named() {
    xwininfo -root -tree | awk -v name="\"$1\":" 'index($0, name) { print $1 }'
}

# Sourced after xvfb.sh by the scripts that play the application into a private JACK server on the dummy
# driver: no sound card, no other user's server.

# Starts jackd as a server of this script's own (named NAME-PID), at 48 kHz with 512-frame periods, and
# waits until it answers; further arguments go to jackd before the driver. Sets jack_pid.
start_jack_server() {
    local name=$1
    shift
    export JACK_NO_AUDIO_RESERVATION=1
    export JACK_DEFAULT_SERVER="$name-$$"
    jackd --no-realtime "$@" -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 512 >"$artefacts/jackd.log" 2>&1 &
    jack_pid=$!
    for _ in $(seq 1 50); do
        jack_lsp >/dev/null 2>&1 && return 0
        kill -0 "$jack_pid" 2>/dev/null || { echo "jackd ended: $(cat "$artefacts/jackd.log")" >&2; return 1; }
        sleep 0.1
    done
    echo "the JACK server did not come up" >&2
    return 1
}

# Asked to stop, jackd removes its entry from the machine's JACK registry; killed outright it would leave
# the entry behind, and JACK allows only a few.
stop_jack_server() {
    [[ -z "${jack_pid:-}" ]] && return 0
    kill "$jack_pid" 2>/dev/null
    for _ in $(seq 1 100); do
        kill -0 "$jack_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$jack_pid" 2>/dev/null
    # Semaphores of clients that went without saying goodbye (the killed application).
    rm -f /dev/shm/jack_sem.*_"${JACK_DEFAULT_SERVER}"_* 2>/dev/null
    jack_pid=""
    return 0
}

# Starts the X server, a JACK server of this script's own named after NAME (further arguments go to jackd)
# and the application playing into it, and stops all three when the script exits. A script with more to
# stop defines stop_own_helpers, which runs first.
start_window_on_jack() {
    local name=$1
    shift
    start_xvfb || fail "Xvfb did not start"
    trap stop_window_on_jack EXIT # start_xvfb installs its own; this one stops everything
    trap 'exit 1' INT TERM HUP
    start_jack_server "$name" "$@" || fail "no JACK server"
    start_app_on_jack || fail "BOMBO did not play into the JACK server"
}

stop_window_on_jack() {
    declare -F stop_own_helpers >/dev/null && stop_own_helpers
    stop_xvfb # the application, the X server and the scratch home
    stop_jack_server
    return 0
}

# Starts the application playing into the server and waits until its outputs reach the playback ports.
# The standalone wrapper opens the device set-up saved in its settings file; without one it would take the
# first device type that has devices, which is ALSA wherever a sound card exists. Name JACK outright.
start_app_on_jack() {
    scratch_home=${scratch_home:-$(mktemp -d)}
    mkdir -p "$scratch_home/.config"
    cat >"$scratch_home/.config/BOMBO.settings" <<'SETTINGS'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName=""
                 audioDeviceRate="48000.0" audioDeviceBufferSize="512"/>
  </VALUE>
</PROPERTIES>
SETTINGS
    start_app || return 1
    for _ in $(seq 1 100); do
        jack_lsp -c 2>/dev/null | grep -A1 '^BOMBO:out_2' | grep -q 'system:playback' && return 0
        sleep 0.1
    done
    echo "BOMBO did not connect to the JACK server: $(cat "$artefacts/app.log")" >&2
    return 1
}

#!/usr/bin/env bash
# The built application starts under its own X server, shows its window for two seconds and ends
# cleanly when asked. Arguments: the application binary, a folder for logs.
set -uo pipefail
app=$1
artefacts=$2
mkdir -p "$artefacts"
source "$(dirname "$0")/xvfb.sh"

start_xvfb || exit 1
start_app || exit 1
sleep 2
kill -0 "$app_pid" 2>/dev/null || { echo "the application crashed while showing its window" >&2; exit 1; }
quit_app || exit 1
echo "window shown and closed cleanly"

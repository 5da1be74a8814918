#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing BOMBO need; does nothing when all are there.
set -euo pipefail

packages=(
    juce-modules-source libjack-jackd2-dev
    cmake ninja-build g++ pkg-config
    googletest libgtest-dev libbenchmark-dev
    xvfb xauth x11-utils imagemagick xdotool
    jackd2 jack-capture python3
    libmpg123-dev
    lame
    clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Draws the product mark, the product logo and the maker's logo into resources/ as PNG files.
# Needs only what the main build needs (JUCE from juce-modules-source, CMake, Ninja).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(dirname "$here")"
build="$repo/build-images"

cmake -S "$here/make_images" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j8
"$build/make_images_artefacts/Release/make_images" "$repo/resources"

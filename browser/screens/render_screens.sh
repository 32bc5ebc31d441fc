#!/usr/bin/env bash
# Renders the address-book window (both pages, Dutch and English) to PNG
# files without a display.
#   browser/screens/render_screens.sh [BUILD_DIR] [OUTPUT_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/screens}"
output="${2:-$build/screens}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVELORIN_WITH_TESTS=OFF
fi
cmake --build "$build" --target browser_render_screens
QT_QPA_PLATFORM=offscreen "$build/bin/browser_render_screens" "$output"

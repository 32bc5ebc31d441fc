#!/usr/bin/env bash
# Renders the editors and the smaller windows (Dutch and English) to PNG
# files without a display.
#   browser/screens/render_windows.sh [BUILD_DIR] [OUTPUT_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/screens}"
output="${2:-$build/screens}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVELORIN_WITH_TESTS=OFF
fi
cmake --build "$build" --target browser_render_windows
QT_QPA_PLATFORM=offscreen "$build/bin/browser_render_windows" "$output"

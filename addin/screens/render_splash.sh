#!/usr/bin/env bash
# Renders the add-in's splash window to PNG files without a display.
#   addin/screens/render_splash.sh [BUILD_DIR] [OUTPUT_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/screens}"
output="${2:-$build/screens}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVELORIN_WITH_TESTS=OFF
fi
cmake --build "$build" --target addin_render_splash
QT_QPA_PLATFORM=offscreen "$build/bin/addin_render_splash" "$output"

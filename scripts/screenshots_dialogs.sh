#!/usr/bin/env bash
# Pictures of the builder's dialogs and of the walk editor, made under a virtual X server:
# screenshots_dialogs.sh [BUILD_DIR] [OUTPUT_DIR]  (defaults: build, docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/screenshots}
cmake --build "$build" --target dialog_screenshots >/dev/null
mkdir -p "$out"
display=:$((500 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
x_pid=$!
trap 'kill $x_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/dialogs/dialog_screenshots" "$out"
ls "$out"/dialog_*.png "$out"/walk_editor.png

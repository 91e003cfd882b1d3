#!/usr/bin/env bash
# Builds the builder's window KqDe and the drawer Rivizari and starts KqDe on the
# bundled data, in out/window (its settings file KqDe.ini and the raw crosswords land there).
# Without a display it starts a virtual one (Xvfb) and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target KqDe Rivizari >/dev/null
mkdir -p out/window
cd out/window
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: KqDe runs on a virtual X server (xvfb-run); set DISPLAY to see it" >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ../../build/bin/KqDe "$@"
fi
exec ../../build/bin/KqDe "$@"

#!/usr/bin/env bash
# Builds everything and runs the whole test suite, plain and under ASan + UBSan. The window's
# tests run on Qt's offscreen platform; its end-to-end test starts its own X server (xvfb-run,
# installed by deps.sh with xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build && ctest --output-on-failure -j "$(nproc)")
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DKQ_SANITIZE=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$(nproc)")

#!/usr/bin/env bash
# Builds everything and runs the whole test suite, plain and under ASan + UBSan. The window's
# tests run on Qt's offscreen platform; its end-to-end tests start their own X server (Xvfb,
# installed by deps.sh with xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build && ctest --output-on-failure -j "$(nproc)")
# The Debian package: built, checked with lintian, installed, used and removed (as root).
bash scripts/test_debian_package.sh build
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DKQ_SANITIZE=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$(nproc)")

#!/usr/bin/env bash
# Builds kq and makes three raw crosswords from the first ready model on the bundled data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKQ_BUILD_TESTS=OFF >/dev/null
mkdir -p out
./build/builder/cli/kq generate model1.skb -n 3 -o out "$@"

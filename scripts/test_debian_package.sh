#!/usr/bin/env bash
# The Debian package: built from a build folder, checked with lintian, installed with apt, used
# from any folder with no set-up, and removed again. Needs root (CI runs as root).
#   scripts/test_debian_package.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
build=$(realpath "${1:-build}")
if [ "$(id -u)" -ne 0 ]; then
  echo "test_debian_package: needs root to install the package; skipped" >&2
  exit 0
fi
if dpkg-query -W -f='${Status}' kq-suite 2>/dev/null | grep -q "install ok installed"; then
  echo "test_debian_package: kq-suite is installed already; remove it first" >&2
  exit 1
fi
tmp=$(mktemp -d)
cleanup() {
  dpkg-query -W kq-suite >/dev/null 2>&1 && apt-get remove -y -qq --purge kq-suite >/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

cmake --build "$build" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kq-suite_*_amd64.deb | head -n 1)
echo "package: $deb"
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$'

echo "--- lintian"
lintian --allow-root "$deb" | tee "$tmp/lintian.txt"
if grep -q '^E:' "$tmp/lintian.txt"; then
  echo "test_debian_package: lintian reports errors" >&2
  exit 1
fi

echo "--- install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
command -v kq | grep -qx /usr/bin/kq
# A new user in any folder, with no registry and no settings.
mkdir -p "$tmp/home" "$tmp/anywhere"
(cd "$tmp/anywhere" && HOME="$tmp/home" KQ_REGISTRY="$tmp/home/registry" \
   kq generate model1.skb -n 1 --seed 5 --quiet)
raws=("$tmp"/anywhere/Rohraetsel/x*)
python3 "$src/tools/check_raw.py" /usr/share/kq/model1.ktd /usr/share/kq/mid_143.dic "${raws[@]}"
[ -f /usr/share/mime/packages/kq-suite.xml ]

echo "--- remove"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge kq-suite >/dev/null
for f in /usr/bin/kq /usr/share/kq /usr/share/doc/kq-suite /usr/share/mime/packages/kq-suite.xml; do
  [ ! -e "$f" ] || { echo "test_debian_package: $f left after removal" >&2; exit 1; }
done
echo "test_debian_package: OK"

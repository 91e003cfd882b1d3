#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages and the installation medium, as a user gets them: the packages are built
# from a build folder and checked (lintian --pedantic without errors or warnings, the desktop
# entries, the AppStream metainfo, the control fields, the hardening of the programs); then,
# in a private mount namespace where an empty folder covers the source tree (and the build
# folder), tests/setup/installed_suite.sh installs from the medium and from the packages and
# uses what it installed. Needs root (CI runs as root).
#   scripts/test_debian_package.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
build=$(realpath "${1:-build}")
if [ "$(id -u)" -ne 0 ]; then
  echo "test_debian_package: needs root to install the packages; skipped" >&2
  exit 0
fi
for p in kq-suite kq-suite-data; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "test_debian_package: $p is installed already; remove it first" >&2
    exit 1
  fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "test_debian_package: FAIL $*" >&2; exit 1; }

cmake --build "$build" >/dev/null
rm -f "$build"/kq-suite*.deb
(cd "$build" && cpack -G DEB >/dev/null)
programs=$(ls "$build"/kq-suite_*_amd64.deb)
data=$(ls "$build"/kq-suite-data_*_all.deb)
for deb in "$programs" "$data"; do
  echo "package: $deb"
  dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$'
done

echo "--- control fields"
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "kq-suite-data is not Architecture: all"
dpkg-deb -f "$programs" Depends | grep "kq-suite-data (= " >/dev/null || fail "kq-suite does not depend on kq-suite-data"
dpkg-deb -f "$programs" Recommends | grep -w "xdg-utils" >/dev/null || fail "kq-suite does not recommend xdg-utils"
if dpkg-deb -c "$programs" | grep "usr/share/kq/" >/dev/null; then fail "data in the program package"; fi

echo "--- lintian --pedantic"
lintian --allow-root --pedantic --display-info "$programs" "$data" | tee "$tmp/lintian.txt"
if grep -E '^(E|W):' "$tmp/lintian.txt"; then fail "lintian reports errors or warnings"; fi

echo "--- desktop entries, metainfo, hardening"
dpkg-deb -x "$programs" "$tmp/x"
for f in "$tmp"/x/usr/share/applications/*.desktop; do
  desktop-file-validate "$f" || fail "desktop-file-validate $f"
done
grep -q '^MimeType=application/x-kq-template;' "$tmp/x/usr/share/applications/kqde.desktop" ||
  fail "the builder's entry claims no file types"
appstreamcli validate --no-net "$tmp"/x/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"
for p in "$tmp"/x/usr/bin/*; do
  readelf -d "$p" | grep 'FLAGS.*BIND_NOW' >/dev/null || fail "$p is not linked with -z now"
  readelf -lW "$p" | grep GNU_RELRO >/dev/null || fail "$p has no read-only relocations"
done
# Fortified calls show where the compiler could not prove a size (Rivizari has none).
for p in kq KqDe; do
  nm -D "$tmp/x/usr/bin/$p" | grep '__.*_chk' >/dev/null || fail "$p calls no fortified functions"
done
echo "hardened: $(ls "$tmp"/x/usr/bin | tr '\n' ' ')"

echo "--- installed from the medium and the packages, the source tree out of reach"
stage="$tmp/stage"
mkdir -p "$stage/debs"
cp -a "$build/medium" "$stage/medium"
cp "$programs" "$data" "$stage/debs/"
cp tools/check_raw.py tools/kqformats.py tests/x_server.sh tests/setup/installed_suite.sh "$stage/"
echo "$src" >"$stage/source_path"
covers="mount -t tmpfs -o size=1m,mode=0755 kq-out-of-reach '$src'"
case "$build/" in "$src"/*) ;; *) covers="$covers && mount -t tmpfs -o size=1m kq-out-of-reach '$build'" ;; esac
unshare -m --propagation private bash -c \
  "$covers && exec bash '$stage/x_server.sh' 1280x1024 bash '$stage/installed_suite.sh' '$stage'" ||
  fail "the installed suite"
echo "test_debian_package: OK"

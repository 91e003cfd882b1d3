#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(g++ cmake ninja-build libgtest-dev libgmock-dev pkg-config
          qt6-base-dev qt6-svg-dev xvfb xauth xdotool x11-utils fonts-dejavu-core
          lintian dpkg-dev fakeroot python3 fontconfig nlohmann-json3-dev
          libhunspell-dev hunspell hunspell-de-de
          libhyphen-dev hyphen-de hyphen-da hyphen-sv hyphen-no hyphen-is hyphen-es
          hyphen-en-us poppler-utils fonts-dejavu-extra)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}" >&2
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

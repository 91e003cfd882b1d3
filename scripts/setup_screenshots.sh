#!/usr/bin/env bash
# Pictures of every page of the installer, made in a virtual X server:
#   scripts/setup_screenshots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, docs/screenshots/setup)
# The installer walks through its pages by itself (setup --screenshots) with a temporary home
# and registry, so nothing on this machine changes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/screenshots/setup}
setup_bin="$build/medium/setup"
[ -x "$setup_bin" ] || setup_bin="$build/setup/pages/setup"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out" "$tmp/home"
export HOME="$tmp/home" KQ_REGISTRY="$tmp/registry" XDG_DATA_HOME= XDG_CONFIG_HOME=
unset QT_QPA_PLATFORM
# A user who has a few program groups already.
mkdir -p "$HOME/.local/share/applications/"{Spiele,Zubehör,Büro}
# The default install folder lies below the temporary home.
xvfb-run -a -s "-screen 0 1024x768x24" "$setup_bin" --screenshots "$(realpath "$out")" \
  --medium "$(realpath "$build/medium")"
ls "$out"

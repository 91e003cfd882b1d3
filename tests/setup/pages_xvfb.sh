#!/usr/bin/env bash
# The installer's pages in a real X server with real key presses: Enter on each page of the
# forward path (welcome, destination, program group, ready, then Finish) installs the builder
# into a temporary home, as a user clicking Next would.
#   pages_xvfb.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" KQ_REGISTRY="$tmp/registry"
unset XDG_DATA_HOME XDG_CONFIG_HOME QT_QPA_PLATFORM
mkdir -p "$HOME"
# In a sanitizer build: the X and font libraries keep their caches until the process ends, which
# the leak check would report; the pages' own leaks are checked offscreen by setup_pages_test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cat > "$tmp/drive.sh" <<'INNER'
set -euo pipefail
"$1" > "$2/setup.log" 2>&1 &
pid=$!
# The page with this caption that is not the full-screen background.
press_enter_on() {
  local title=$1 wid="" w
  for _ in $(seq 1 100); do
    for w in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      if [ "$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')" -lt 1000 ]; then
        wid=$w
      fi
    done
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "no window \"$title\"" >&2; kill "$pid"; exit 1; }
  sleep 0.3
  xdotool windowfocus --sync "$wid"
  xdotool key Return
}
press_enter_on "SETUP"
press_enter_on "Platz auf der Festplatte angeben"
press_enter_on "SETUP Name der Programmgruppe"
press_enter_on "SETUP fertig zur Installation"
press_enter_on "SETUP ist fertig"
wait "$pid"
INNER
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/drive.sh" "$build/medium/setup" "$tmp"
inst="$HOME/.local/opt/Rätsel NOVA"
for f in "$inst/UnInst.inf" "$inst/Builder/kqde.exe" "$inst/Dic/mid_143.dic" \
         "$HOME/.local/share/applications/Rätsel/Generator.desktop"; do
  [ -e "$f" ] || { echo "pages_xvfb: FAIL $f missing" >&2; cat "$tmp/setup.log" >&2; exit 1; }
done
echo "pages_xvfb: OK"

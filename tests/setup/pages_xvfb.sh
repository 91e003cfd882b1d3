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
log="$2/setup.log"
"$1" > "$log" 2>&1 &
pid=$!
# The page with this caption that is not the full-screen background ("" when none is shown).
page_window() {
  local w wid=""
  for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    if [ "$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')" -lt 1000 ]; then
      wid=$w
    fi
  done
  echo "$wid"
}
# Presses Enter on the page titled $1 until the page titled $2 shows (or, without $2, until the
# program ends). A slow start (a sanitizer build on a busy machine) may swallow a key pressed
# before the page has the focus, so the key is pressed again while the page stays.
advance() {
  local title=$1 next=${2:-} wid=""
  # A sanitizer build on a busy machine may take half a minute and more to show a page.
  for _ in $(seq 1 600); do
    wid=$(page_window "$title")
    [ -n "$wid" ] && break
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    # What the installer said before it ended or hung: the reason is in its own output.
    echo "no window \"$title\"; the installer's output:" >&2
    tail -n 40 "$log" >&2 || true
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  for _ in $(seq 1 20); do
    # Pressed again only while the page is still shown: a page that went waits for the next.
    if [ -n "$(page_window "$title")" ]; then
      sleep 0.3
      xdotool windowfocus --sync "$wid" 2>/dev/null || true
      xdotool key Return
    fi
    for _ in $(seq 1 20); do
      if [ -n "$next" ]; then
        [ -n "$(page_window "$next")" ] && return 0
      else
        kill -0 "$pid" 2>/dev/null || return 0
      fi
      sleep 0.1
    done
  done
  [ -z "$next" ] && return 0
  echo "no window \"$next\" after \"$title\"" >&2; kill "$pid"; exit 1
}
advance "SETUP" "Platz auf der Festplatte angeben"
advance "Platz auf der Festplatte angeben" "SETUP Name der Programmgruppe"
advance "SETUP Name der Programmgruppe" "SETUP fertig zur Installation"
advance "SETUP fertig zur Installation" "SETUP ist fertig"
advance "SETUP ist fertig"
wait "$pid"
INNER
timeout 300 bash "$(dirname "$0")/../x_server.sh" 1024x768 bash "$tmp/drive.sh" "$build/medium/setup" "$tmp"
inst="$HOME/.local/opt/Rätsel NOVA"
for f in "$inst/UnInst.inf" "$inst/Builder/kqde.exe" "$inst/Dic/mid_143.dic" \
         "$HOME/.local/share/applications/Rätsel/Generator.desktop"; do
  [ -e "$f" ] || { echo "pages_xvfb: FAIL $f missing" >&2; cat "$tmp/setup.log" >&2; exit 1; }
done
echo "pages_xvfb: OK"

#!/usr/bin/env bash
# Makes the README's screenshots of the builder's window (each menu of both menu bars, the
# wizard, a generated grid) and of the drawer, under a virtual X server, into
# docs/screenshots/. Run again after a change to the window; it builds what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [ "${KQ_SHOTS_INNER:-}" != 1 ]; then
  bash scripts/deps.sh
  command -v import >/dev/null || { apt-get install -y -qq imagemagick >/dev/null; }
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" --target KqDe Rivizari dialog_screenshots >/dev/null
  exec xvfb-run -a -s "-screen 0 1100x820x24" env KQ_SHOTS_INNER=1 "$0" "$@"
fi

shots=$root/docs/screenshots
mkdir -p "$shots"
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    # Its children (the drawer it started), then the program itself.
    for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do kill "$child" 2>/dev/null || true; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
export KQ_REGISTRY=$work/registry KQ_RUNTIME_DIR=$work/rt KQ_OPEN_COMMAND=/bin/true
export QT_QPA_PLATFORMTHEME= LANG=C.UTF-8
mkdir -p "$work/start"
cd "$work/start"

frame_shot() {  # name: the frame with whatever menu is open over it
  sleep 0.6
  import -window root -crop 760x600+0+0 +repage "$shots/$1.png"
}
start_kqde() {
  "$root/build/bin/KqDe" >"$work/kqde.log" 2>&1 &
  pid=$!
  wizard=$(timeout 30 xdotool search --sync --onlyvisible --name "Assistent für das erste Kreuzworträtsel" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$wizard")"
}

# The wizard as it opens over the empty model.
start_kqde
sleep 0.8
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/wizard.png"
# Cancelled: the main window with the simple menu, each popup opened in turn.
# A click beside the pictures gives the wizard the focus and does nothing else.
xdotool mousemove --sync $((X + 20)) $((Y + HEIGHT - 15)) click 1 key Escape
sleep 0.5
frame_shot main-window
simple=(dateien beginnen output kompliziertere hilfe)
# Without a window manager nothing has the keyboard focus yet: the first popup opens with a
# click on the menu bar, the others follow with the arrow key.
xdotool mousemove --sync 30 8 click 1
for i in "${!simple[@]}"; do
  [ "$i" -gt 0 ] && xdotool key Right
  frame_shot "menu-simple-${simple[$i]}"
done
xdotool key Escape Escape
# The advanced menu: "&Kompliziertere Rätsel", "Das &Menü für kompliziertere Rätsel".
xdotool mousemove --sync 262 8 click 1
sleep 0.3
xdotool key m
sleep 0.5
advanced=(schablone kreuzwortraetsel woerterbuch weg fuzzy generieren hilfe)
xdotool mousemove --sync 30 8 click 1
for i in "${!advanced[@]}"; do
  [ "$i" -gt 0 ] && xdotool key Right
  frame_shot "menu-advanced-${advanced[$i]}"
done
xdotool key Escape Escape
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=

# A generated grid: model 1 with the count 3, handed to the drawer.
rm -f KqDe.ini
start_kqde
sleep 0.5
xdotool mousemove --sync $((X + 95)) $((Y + 95)) click 1
for _ in $(seq 1 300); do
  drawer=$(xdotool search --onlyvisible --name "RätselZeichner$" 2>/dev/null | head -1 || true)
  [ -n "$drawer" ] && [ "$(ls Rohraetsel 2>/dev/null | wc -l)" -ge 3 ] && break
  sleep 0.2
done
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$drawer")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/drawer.png"
frame=$(xdotool search --onlyvisible --name "Rätselbauer" | head -1 || true)
[ -n "$frame" ] && xdotool windowraise "$frame"
frame_shot generated-grid
# Each dialog, and the walk editor on the grid window of model 1.
(cd "$work" && "$root/build/tests/dialogs/dialog_screenshots" "$shots")
echo "screenshots in $shots:"
ls "$shots"

#!/usr/bin/env bash
# End to end under a real X server with real input events: Rivizari opens a raw crossword
# given on its command line as a finished puzzle; a clue is typed for the selected word with
# real keys, the puzzle is exported through the export dialog, and the PDF must hold the clue
# (pdftotext); the typed clue must be in the person's clue file.
# With KQ_SHOTS=DIR, screenshots of the finishing table go there.
# Usage: e2e_drawer.sh RIVIZARI RAW_CROSSWORD
set -euo pipefail
rivizari=$1 raw=$2
if [ "${KQ_E2E_INNER:-}" != 1 ]; then
  exec bash "$(dirname "$0")/../x_server.sh" 1280x1024 env KQ_E2E_INNER=1 "$0" "$@"
fi
command -v pdftotext >/dev/null || { echo "SKIP: pdftotext missing"; exit 77; }
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  cat "$work/rivizari.log" >&2 || true
  exit 1
}
shot() {  # name: the window as it is now
  [ -n "${KQ_SHOTS:-}" ] || return 0
  sleep 0.6
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$KQ_SHOTS/$1.png"
}

export KQ_RUNTIME_DIR=$work/rt XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export QT_QPA_PLATFORMTHEME= LANG=C.UTF-8
name=$(basename "$raw")
cp "$raw" "$work/$name"
"$rivizari" "$work/$name" >"$work/rivizari.log" 2>&1 &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$name – RätselZeichner$" | head -1) ||
  fail "the finishing table did not open $name"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
shot finishing_table_received
# The first word is selected: Tab goes to the second, Enter edits its clue.
xdotool key --window "$window" Tab Return
sleep 0.3
xdotool type --delay 40 "Ozean"
xdotool key Return
sleep 0.5
[[ $(xdotool getwindowname "$window") == "$name* – RätselZeichner" ]] ||
  fail "the title does not show the change: $(xdotool getwindowname "$window")"
# Export through the dialog: the file name field takes the whole path.
xdotool key ctrl+e
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "Rätsel exportieren" | head -1) ||
  fail "no export dialog"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/raetsel.pdf"
xdotool key Return
for _ in $(seq 1 50); do [ -s "$work/raetsel.pdf" ] && break; sleep 0.2; done
[ -s "$work/raetsel.pdf" ] || fail "no PDF written"
sleep 0.3
text=$(pdftotext -layout "$work/raetsel.pdf" -)
grep -q "Ozean" <<<"$text" || fail "the PDF lacks the typed clue: $text"
clues=$(cat "$work/data/kq/hinweise.txt" 2>/dev/null || true)
grep -qP "^[A-ZÄÖÜ]+\tOzean$" <<<"$clues" || fail "the clue file lacks the typed clue: $clues"
# Back on the grid: five words on, FOEHNS shows its marked proposals.
xdotool key --window "$window" Tab Tab Tab Tab Tab
shot finishing_table
# Under the sanitizers, the program ran without a report.
if grep -E "AddressSanitizer|runtime error:" "$work/rivizari.log"; then fail "sanitizer report"; fi
echo "ok: clue typed into $name, exported PDF holds it, clue file: $clues"

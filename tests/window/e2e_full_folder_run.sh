#!/usr/bin/env bash
# End to end: a run with the fast (propagating) filler into a folder that holds 600 files asks
# its "Achtung" warning once and goes on; Esc reaches the run and its question stops it; a
# second run ends with the window, which closes within a moment.
# Usage: e2e_full_folder_run.sh KQDE DATA_DIR [SCREENSHOT_DIR]
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$0" "$@"
kqde=$(readlink -f "$1")
data=$(readlink -f "$2")
shots=${3:+$(readlink -f "$3")}

out=$work/voll
mkdir -p "$out"
for i in $(seq 600); do : >"$out/alt_$i.txt"; done
count() { find "$out" -maxdepth 1 -name 'x10_*' | wc -l; }

start_kqde "$kqde"
skip_wizard
advanced_menu
# "&Schablone" > "Ö&ffnen...": model 1.
key alt+s
key f
open=$(wait_window "Öffnen") || fail "no open dialog"
focus "$open"
type_text "$data/model1.skb"
key Return
wait_gone "Öffnen" || fail "the open dialog stays"
# "&Generieren" > "&Speicherplatz": the full folder.
focus "$frame"
key alt+g
key s
ask=$(wait_window "Wohin jetzt\\?") || fail "no output folder question"
focus "$ask"
key ctrl+a
type_text "$out"
key Return
# "&Fuzzy" > "Schnelles Füllen (ohne Weg)", the third item from the bottom.
focus "$frame"
key alt+f
key Up
key Up
key Up
key Return

run() {
  focus "$frame"
  key alt+g
  key o
  wait_window "Achtung" 30 >/dev/null || fail "no warning about the full folder"
  xdotool key Return
  wait_gone "Achtung" || fail "Enter did not answer the warning"
}

# "&Ohne Zeichen generieren": the warning once, then the run goes on without it.
run
before=$(count)
for _ in $(seq 20); do
  visible "Achtung" && fail "the warning came again in the same run"
  sleep 0.1
done
(($(count) > before)) || fail "the run made nothing after the warning"
# Esc reaches the run: its question; No ends it.
focus "$frame"
xdotool key Escape
question=$(wait_window "Wünschen Sie mehrere\\?" 10) || fail "Esc did not reach the run"
shot "$question" question-box-german
xdotool key Escape
wait_gone "Wünschen Sie mehrere\\?" || fail "the question stays"
sleep 0.5
stopped=$(count)
sleep 1
(($(count) == stopped)) || fail "the run goes on after No"
echo "ok: warned once, $stopped raw crosswords, Esc and No stopped the run"

# Another run, and the window is closed while it works ("&Beenden", Alt+F4).
run
focus "$frame"
xdotool key alt+F4
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the window did not close during the run"
echo "ok: closing the window ended the run and the program"
sanitizer_clean

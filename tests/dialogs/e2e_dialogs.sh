#!/usr/bin/env bash
# End to end under a virtual X server with real input events: the parameter dialog refuses an
# out-of-range value and Cancel gives back the values from before (stopping, with its message, at
# the first of them out of range); an anagram search from the
# menu writes anagram.txt and shows it in the text editor.
# Usage: e2e_dialogs.sh PATH/TO/KqDe [SCREENSHOT_DIR]
source "$(dirname "$0")/../window/e2e_lib.sh"
e2e_setup "$0" "$@"
kqde=$(readlink -f "$1")
shots=${2:-}
printf 'REGAL\r\nLAGER\r\nHAUS\r\nBAUM\r\n' > "$work/words.txt"

start_kqde "$kqde"
skip_wizard
advanced_menu

# --- The parameter dialog: "&Fuzzy" > "&Parameter ändern". ---
key alt+f
key p
dlg=$(wait_window "Fuzzy-Varianten aufsetzen") || fail "no parameter dialog"
focus "$dlg"
key ctrl+a
type_text 0
key Return
box=$(wait_window "Falsche Taste") || fail "no range message for 0"
shot "$box" e2e_range_message
focus "$box"
key Return
wait_gone "Falsche Taste" || fail "message stays"
dlg=$(wait_window "Fuzzy-Varianten aufsetzen") || fail "dialog not shown again"
focus "$dlg"
key Escape
wait_gone "Fuzzy-Varianten aufsetzen" || fail "Cancel does not close"
# Cancel puts the values from before back in order and stops at the first one out of range:
# smallJump, still 0 before any parameter file.
box=$(wait_window "Falsche Taste") || fail "no range message while restoring"
focus "$box"
key Return
wait_gone "Falsche Taste" || fail "message stays"

# The values are those from before: "Parameter &speichern" writes them (its check of the
# record first reports the jump values, still 0 before any parameter file).
focus "$frame"
key alt+f
key s
box=$(wait_window "Falsche Taste") || fail "no check message before saving"
focus "$box"
key Return
save=$(wait_window "Speichern unter") || fail "no save dialog"
focus "$save"
type_text "$work/check.par"
key Return
for _ in $(seq 50); do [[ -s $work/check.par ]] && break; sleep 0.1; done
expected=$(printf '4\t// Versions nummer\r\n5\t// procent brug\r\n60\t// saml max \r\n999\t// blandt max\r\n0\t// AGrclille\r\n0\t// AGtidlille\r\n0\t// AGstortit\r\n0\t// AGantalrcstor\r\n')
[[ $(cat "$work/check.par") == "$expected" ]] || { cat -A "$work/check.par"; fail "values changed"; }
echo "ok: the parameter dialog refused 0, Cancel restored the values"

# --- A dictionary, then "Anagrammen" (the last item of "&Wörterbuch"). ---
focus "$frame"
# "&Wörterbuch" shares its W with "&Weg": reach it from "&Schablone" with the arrow keys.
key alt+s
key Right
key Right
key l
open=$(wait_window "Öffnen") || fail "no open dialog"
focus "$open"
type_text "$work/words.txt"
key Return
sleep 1
focus "$frame"
key alt+s
key Right
key Right
key Up
key Return
ana=$(wait_window "Anagramm-Suchen") || fail "no anagram dialog"
focus "$ana"
shot "$ana" e2e_anagram_dialog
key alt+s
input=$(wait_window "ANAGRAMM") || fail "no anagram input"
focus "$input"
type_text "Regal"
key Return
for _ in $(seq 100); do [[ -s $work/opened.txt ]] && break; sleep 0.1; done
[[ -f $work/start/anagram.txt ]] || fail "no anagram.txt"
grep -q '^LAGER' "$work/start/anagram.txt" || { cat "$work/start/anagram.txt"; fail "LAGER missing"; }
grep -q 'anagram.txt' "$work/opened.txt" || fail "anagram.txt not shown in the editor"
sanitizer_clean
echo "ok: the anagram search wrote anagram.txt and showed it"

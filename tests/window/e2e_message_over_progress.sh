#!/usr/bin/env bash
# End to end: a message the core raises while a dictionary loads on the worker comes above
# everything, the progress box steps aside, and Enter answers it; the progress box's
# "Abbrechen" (Esc) stops the next load, keeps the former dictionary and says so; a file name
# that names no file gets the load's own "Cannot find file".
# Usage: e2e_message_over_progress.sh KQDE
source "$(dirname "$0")/e2e_lib.sh"

e2e_setup "$0" "$@"
kqde=$(readlink -f "$1")

# A list long enough that the progress box is up before its last word, which is no word of
# the German alphabet ("Sprache und Alphabet passen nicht zusammen.").
python3 - "$work/big.txt" <<'PY'
import itertools, string, sys
with open(sys.argv[1], "w") as f:
    for length in range(5, 13):  # 500000 words of each length from 5 to 12
        for i, t in enumerate(itertools.product(string.ascii_uppercase, repeat=length)):
            if i == 500_000:
                break
            f.write("".join(t) + "\n")
    f.write("ABC1DE\n")
PY

start_kqde "$kqde"
skip_wizard
advanced_menu

load_list() {
  # "&Wörterbuch" > "Neuer Vokabeln &laden" ("&Wörterbuch" shares its W with "&Weg").
  focus "$frame"
  key alt+s
  key Right
  key Right
  key l
  local open
  open=$(wait_window "Öffnen") || fail "no open dialog"
  focus "$open"
  type_text "$1"
  key Return
}

load_list "$work/big.txt"
# The progress box comes up while the file is read (unless the machine reads it faster than
# the box's delay); then the message, with the progress box out of its way.
progress_seen=0
for _ in $(seq 600); do
  visible "Bitte warten" && progress_seen=1
  visible "Sprache und Alphabet passen nicht zusammen." && break
  sleep 0.1
done
box=$(wait_window "Sprache und Alphabet passen nicht zusammen." 1) || fail "no alphabet message"
visible "Bitte warten" && fail "the progress box covers the message"
# Enter, as the person presses it: the message has the keyboard without being clicked.
[[ $(xdotool getactivewindow 2>/dev/null || xdotool getwindowfocus) == "$box" ]] ||
  fail "the message does not have the keyboard"
xdotool key Return
wait_gone "Sprache und Alphabet passen nicht zusammen." || fail "Enter did not answer the message"
# The load goes on with its progress box (which was due meanwhile, if it was not up before).
if ((!progress_seen)); then
  for _ in $(seq 50); do
    visible "Bitte warten" && progress_seen=1 && break
    visible "$work/big.txt" && break
    sleep 0.1
  done
fi
((progress_seen)) || fail "no progress box during the load"
# The load goes on and ends with its summary (the file as caption), answered the same way.
summary=$(wait_window "$work/big.txt" 60) || fail "no summary of the dropped word"
xdotool key Return
wait_gone "$work/big.txt" || fail "Enter did not answer the summary"
wait_gone "Bitte warten" || fail "the progress box stays"
echo "ok: the messages during the load came above the progress box and Enter answered them"

# Again, and "Abbrechen" (Esc on the progress box) this time. A load is one read of the file:
# it stops when the file is read, and the former dictionary stays.
load_list "$work/big.txt"
sent=0
for _ in $(seq 300); do
  # The messages of the load may still come before the work reaches its stop.
  if visible "Sprache und Alphabet passen nicht zusammen."; then xdotool key Return; sleep 0.3; fi
  if visible "$work/big.txt"; then xdotool key Return; sleep 0.3; fi
  progress=$(xdotool search --onlyvisible --name "^Bitte warten\$" 2>/dev/null | head -1 || true)
  if ((!sent)) && [[ -n $progress ]] && xdotool windowfocus --sync "$progress" 2>/dev/null; then
    xdotool key Escape
    sent=1
  fi
  visible "Abgebrochen" && break
  sleep 0.2
done
((sent)) || fail "the progress box was never there to be stopped"
wait_window "Abgebrochen" 5 >/dev/null || fail "no message after Abbrechen"
xdotool key Return
wait_gone "Abgebrochen" || fail "the message after Abbrechen stays"
wait_gone "Bitte warten" || fail "the progress box stays after Abbrechen"
kill -0 "$app_pid" || fail "KqDe ended"
echo "ok: Abbrechen stopped the load and said what was kept"

# A name typed that names no file: the open dialog takes it, and the load says so itself.
load_list "$work/gibts-nicht.txt"
wait_window "Cannot find file" 10 >/dev/null || fail "no message about the missing file"
xdotool key Return
wait_gone "Cannot find file" || fail "the message about the missing file stays"
echo "ok: a missing dictionary file is reported as missing"
sanitizer_clean

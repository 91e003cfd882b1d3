#!/usr/bin/env bash
# End to end: two builders share the drawer's block; the first one made it and is closed
# ("&Dateien" > "Beenden"), the block stays for the second, whose next raw crosswords reach the
# drawer with their paths; when the second ends on SIGTERM the block is gone.
# Usage: e2e_two_builders.sh KQDE
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$0" "$@"
kqde=$(readlink -f "$1")
block=$KQ_RUNTIME_DIR/FraByggerMappingId.shm

# Ends builder $1 with SIGTERM and waits for it; fails unless it ends in order (status 0).
terminate() {
  kill -TERM "$1"
  local status=0
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && fail "builder $1 did not end on SIGTERM"
  wait "$1" || status=$?
  ((status == 0)) || fail "builder $1 ended with status $status"
}

start_kqde "$kqde" 1
first=$app_pid
skip_wizard
start_kqde "$kqde" 2
second=$app_pid
wizard=$(wait_window "Assistent für das erste Kreuzworträtsel") || fail "no wizard of the second"
[[ -f $block ]] || fail "no shared block"

# The first builder's window: "&Dateien" > "Beenden" (the last item).
focus "$frame"
key alt+d
key Up
key Return
for _ in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
kill -0 "$first" 2>/dev/null && fail "the first builder did not close"
[[ -f $block ]] || fail "the first builder took the block away from the second"

# The second builder: model 1, three raw crosswords, each handed to the drawer it starts.
eval "$(xdotool getwindowgeometry --shell "$wizard")"
xdotool mousemove --sync $((X + 95)) $((Y + 95)) click 1
for _ in $(seq 600); do
  [[ -f $KQ_DRAWER_LOG ]] && (($(wc -l <"$KQ_DRAWER_LOG") >= 4)) && break
  sleep 0.2
done
[[ -f $KQ_DRAWER_LOG ]] || fail "the drawer received nothing"
mapfile -t log <"$KQ_DRAWER_LOG"
((${#log[@]} == 4)) || fail "expected 4 messages, got: ${log[*]}"
for i in 0 1 2; do
  path=${log[$i]#FraByggerMsg 1 }
  [[ $path == /*/x10_???.010 && -f $path ]] || fail "message $i: ${log[$i]}"
done
[[ ${log[3]} == "FraByggerMsg 2" ]] || fail "last message: ${log[3]}"
echo "ok: after the first builder ended, the second handed ${#log[@]} messages to the drawer"

drawer_pid=$(cat /proc/"$second"/task/*/children 2>/dev/null | head -1)
terminate "$second"
[[ -e $block ]] && fail "the last builder left the shared block behind"
echo "ok: the last builder removed the shared block on SIGTERM"
sanitizer_clean

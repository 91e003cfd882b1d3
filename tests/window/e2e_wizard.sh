#!/usr/bin/env bash
# End to end under a real X server with real input events: KqDe starts with an empty settings
# folder, model 1 is chosen in the wizard with the count 3; three valid raw crosswords must be
# in the output folder, the drawer stand-in must have received message 1 three times and then
# message 2 once, and the grid window must show the last raw crossword.
# Usage: e2e_wizard.sh KQDE CHECK_RAW DATA_DIR
set -euo pipefail
kqde=$1 check_raw=$2 data=$3
if [ "${KQ_E2E_INNER:-}" != 1 ]; then
  # Our own X server, whatever display the caller has.
  exec bash "$(dirname "$0")/../x_server.sh" 1280x1024 env KQ_E2E_INNER=1 "$0" "$@"
fi
work=$(mktemp -d)
kqde_pid=
cleanup() {
  if [ -n "$kqde_pid" ]; then
    # Its children (the drawer it started), then the program itself.
    for child in $(cat /proc/"$kqde_pid"/task/*/children 2>/dev/null); do kill "$child" 2>/dev/null || true; done
    kill "$kqde_pid" 2>/dev/null || true
    wait "$kqde_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export KQ_REGISTRY=$work/registry KQ_DRAWER_LOG=$work/drawer.log KQ_RUNTIME_DIR=$work/rt
export KQ_GRID_TRACE=$work/grid.txt KQ_OPEN_COMMAND=/bin/true
export XDG_CACHE_HOME=$work/cache
mkdir -p "$work/start"
cd "$work/start"
"$kqde" >"$work/kqde.log" 2>&1 &
kqde_pid=$!

wizard=$(timeout 30 xdotool search --sync --name "Assistent für das erste Kreuzworträtsel" | head -1) ||
  fail "the wizard did not open"
eval "$(xdotool getwindowgeometry --shell "$wizard")"
# The count box shows 3; picture 102 (model 1) is the first of the top row.
xdotool mousemove --sync $((X + 95)) $((Y + 95)) click 1

for _ in $(seq 1 600); do
  [ -f "$work/drawer.log" ] && [ "$(wc -l <"$work/drawer.log")" -ge 4 ] && break
  sleep 0.2
done
[ -f "$work/drawer.log" ] || fail "the drawer received nothing"
sleep 0.5
mapfile -t log <"$work/drawer.log"
out=$work/start/Rohraetsel
mapfile -t files < <(cd "$out" && ls)
[ "${#files[@]}" -eq 3 ] || fail "expected 3 raw crosswords, found ${#files[@]}: ${files[*]}"
[ "${#log[@]}" -eq 4 ] || fail "expected 4 messages, got: ${log[*]}"
for i in 0 1 2; do
  [ "${log[$i]}" = "FraByggerMsg 1 $out/${files[$i]}" ] || fail "message $i: ${log[$i]}"
  case "${files[$i]}" in x10_???.010) ;; *) fail "not a model 1 name: ${files[$i]}" ;; esac
done
[ "${log[3]}" = "FraByggerMsg 2" ] || fail "last message: ${log[3]}"
python3 "$check_raw" "$data/model1.ktd" "$data/mid_143.dic" "${files[@]/#/$out/}" ||
  fail "a raw crossword is not valid"
# The grid window shows the last one (its trace is written at every paint).
for _ in $(seq 1 50); do
  cmp -s <(tr -d '\r' <"$out/${files[2]}") "$work/grid.txt" && break
  sleep 0.2
done
cmp <(tr -d '\r' <"$out/${files[2]}") "$work/grid.txt" || fail "the grid window does not show ${files[2]}"
# Under the sanitizers, the builder ran without a report.
if grep -E "AddressSanitizer|runtime error:" "$work/kqde.log"; then fail "sanitizer report"; fi
echo "ok: ${files[*]} handed to the drawer, the last one shown"

#!/usr/bin/env bash
# Runs a command in a virtual X server of its own, so that tests running side by side, or
# beside other X servers on the machine, never share or lose their display. The command's
# exit status is this script's.
#   x_server.sh WIDTHxHEIGHT COMMAND [ARGS...]
#
# Each server takes a display number of its own, starting from one drawn from this script's
# process id, and counts as started only once its display answers and the display's lock
# names it. Low numbers handed out in turn are not used: a server that is just ending removes
# its socket after it gave up its lock, and so could take the socket of a new server that got
# the same number at that moment.
set -euo pipefail
size=$1
shift
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb missing"; exit 77; }
command -v xdpyinfo >/dev/null || { echo "x_server: xdpyinfo missing (x11-utils)" >&2; exit 1; }

dir=$(mktemp -d)
x_pid=
cleanup() {
  if [[ -n $x_pid ]]; then
    kill "$x_pid" 2>/dev/null || true
    wait "$x_pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

# Whether the server x_pid holds display $1 and answers there.
ours_and_answering() {
  local lock=/tmp/.X$1-lock
  kill -0 "$x_pid" 2>/dev/null || return 1
  [[ -r $lock && $(tr -d ' \n' <"$lock") == "$x_pid" ]] || return 1
  xdpyinfo -display ":$1" >/dev/null 2>&1
}

base=$((100 + ($$ * 37) % 800))
number=
for attempt in $(seq 0 39); do
  candidate=$((base + attempt))
  [[ -e /tmp/.X$candidate-lock ]] && continue
  Xvfb ":$candidate" -screen 0 "${size}x24" -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  x_pid=$!
  for _ in $(seq 100); do
    if ours_and_answering "$candidate"; then
      number=$candidate
      break 2
    fi
    # A server that ended lost the number to another one: the next number is tried.
    kill -0 "$x_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$x_pid" 2>/dev/null || true
  wait "$x_pid" 2>/dev/null || true
  x_pid=
done
if [[ -z $number ]]; then
  echo "x_server: no display could be started:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$number
set +e
"$@"
status=$?
set -e
exit "$status"

#!/usr/bin/env bash
# Runs a command in a virtual X server of its own: Xvfb picks a display number no other server
# holds (-displayfd), so tests running side by side, or beside other X servers on the machine,
# never share or lose their display. The command's exit status is this script's.
#   x_server.sh WIDTHxHEIGHT COMMAND [ARGS...]
set -euo pipefail
size=$1
shift
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb missing"; exit 77; }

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

# Xvfb writes the display number to the pipe once it listens. A server whose display cannot
# be reached after all (its socket taken away by a server of that number that was just ending)
# is replaced by one on another display.
start_server() {
  rm -f "$dir/display"
  mkfifo "$dir/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  x_pid=$!
  number=
  if ! read -r -t 30 number <"$dir/display" || [[ -z $number ]]; then
    echo "x_server: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
}
reachable() {
  command -v xdpyinfo >/dev/null || return 0
  for _ in $(seq 20); do
    xdpyinfo -display ":$number" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
start_server
for _ in 1 2; do
  reachable && break
  echo "x_server: display :$number cannot be reached; starting another" >&2
  # The unreachable server keeps its number until the new one has another.
  stale_pid=$x_pid
  start_server
  kill "$stale_pid" 2>/dev/null || true
  wait "$stale_pid" 2>/dev/null || true
done
reachable || { echo "x_server: no reachable display" >&2; exit 1; }
export DISPLAY=:$number
set +e
"$@"
status=$?
set -e
exit "$status"

# Helpers of the window's end-to-end scripts (sourced): each script runs in an X server of its
# own (x_server.sh), drives KqDe with xdotool and keeps its files in $work.
#   e2e_setup SCRIPT ARGS...   re-runs the script inside its own X server, then makes $work
# KQ_E2E_DEBUG=FILE.png keeps a picture of the whole screen when a script fails.
set -euo pipefail

e2e_setup() {
  if [[ ${KQ_E2E_INNER:-} != 1 ]]; then
    exec bash "$(dirname "$1")/../x_server.sh" 1280x1024 env KQ_E2E_INNER=1 bash "$@"
  fi
  command -v xdotool >/dev/null || { echo "SKIP: xdotool missing"; exit 77; }
  work=$(mktemp -d)
  pids=()
  trap e2e_cleanup EXIT
  # No language: the builder's windows and Qt's own texts are German (C.UTF-8 also lets the
  # tools read the window titles as UTF-8).
  unset LANGUAGE LC_ALL LC_MESSAGES
  export LANG=C.UTF-8
  export QT_QPA_PLATFORM=xcb HOME=$work/home KQ_REGISTRY=$work/registry
  export KQ_RUNTIME_DIR=$work/rt XDG_CACHE_HOME=$work/cache KQ_DRAWER_LOG=$work/drawer.log
  # Under the sanitizers the builders end in order and are checked for leaks of their own.
  export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  mkdir -p "$HOME" "$KQ_RUNTIME_DIR" "$work/start"
  chmod 700 "$KQ_RUNTIME_DIR"
  # The desktop's viewer and editor: record what they are asked to show.
  printf '#!/bin/sh\necho "$1" >> %s/opened.txt\n' "$work" >"$work/open.sh"
  chmod +x "$work/open.sh"
  export KQ_OPEN_COMMAND=$work/open.sh
}

e2e_cleanup() {
  local p
  for p in "${pids[@]}"; do
    # Its children (a drawer it started), then the program itself.
    for c in $(cat /proc/"$p"/task/*/children 2>/dev/null); do kill "$c" 2>/dev/null || true; done
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  [[ -n ${drawer_pid:-} ]] && kill "$drawer_pid" 2>/dev/null || true
  rm -rf "$work"
}

fail() {
  [[ -n ${KQ_E2E_DEBUG:-} ]] && import -window root "$KQ_E2E_DEBUG" 2>/dev/null
  echo "FAIL: $*"
  for f in "$work"/kqde*.log; do [[ -f $f ]] && { echo "--- $f:"; cat "$f"; }; done
  exit 1
}

# Starts KqDe ($1) in the start folder with its output in $work/kqde$2.log; sets $app_pid.
start_kqde() {
  (cd "$work/start" && exec "$1") >"$work/kqde${2:-}.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
}

# The id of the visible window whose title is exactly $1 (waits up to ${2:-15} s).
wait_window() {
  local id n=$((${2:-15} * 10))
  for _ in $(seq "$n"); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
type_text() { xdotool type --delay 20 "$1"; sleep 0.2; }
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; sleep 0.3; }
# A screenshot of window $1 as $shots/$2.png, when a folder for them was given.
shot() { [[ -n ${shots:-} ]] && import -window "$1" "$shots/$2.png" 2>/dev/null || true; }

# The wizard that opens by itself is closed with Esc; then the main window has the focus.
skip_wizard() {
  local w
  w=$(wait_window "Assistent für das erste Kreuzworträtsel") || fail "no wizard"
  focus "$w"
  key Escape
  wait_gone "Assistent für das erste Kreuzworträtsel" || fail "the wizard stays"
  frame=$(wait_window "Rätselgenerator") || fail "no main window"
  focus "$frame"
}

# The menu for more complicated crosswords: "&Kompliziertere Rätsel" > "Das &Menü ...".
advanced_menu() {
  key alt+k
  key m
}

# Under the sanitizers: the builders ran without a report.
sanitizer_clean() {
  if grep -lE "AddressSanitizer|LeakSanitizer|runtime error:" "$work"/kqde*.log 2>/dev/null; then
    fail "sanitizer report"
  fi
}

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed suite on its own, with the source tree out of reach: run by
# scripts/test_debian_package.sh in a private mount namespace where an empty folder covers the
# source and build trees. Everything it needs is in STAGE (copied there beforehand):
#   STAGE/medium/        the installation medium
#   STAGE/debs/*.deb     the packages
#   STAGE/check_raw.py   the raw crossword checker
#   STAGE/source_path    the path of the source tree (must appear in no installed program)
# For the medium: two installations side by side; in the first, kq makes a raw crossword from
# every installed template, KqDe shows the wizard with its pictures, F1 opens the installed
# help, a wizard run reaches the installed drawer; UnInst of the first leaves the second whole
# and working; UnInst of the second leaves nothing. For the package: the same checks of kq and
# KqDe, the file types, and removal.
#   installed_suite.sh STAGE
set -euo pipefail
stage=$(realpath "$1")
src=$(cat "$stage/source_path")
tmp=$(mktemp -d)
kqde_pid= drawer_pid=
cleanup() {
  stop_kqde
  dpkg-query -W kq-suite >/dev/null 2>&1 && apt-get remove -y -qq --purge kq-suite kq-suite-data >/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "installed_suite: FAIL $*" >&2; exit 1; }
note() { echo "--- $*"; }

[ ! -e "$src/CMakeLists.txt" ] || fail "the source tree is in reach: $src"

export HOME="$tmp/home" KQ_REGISTRY="$tmp/registry" XDG_CACHE_HOME="$tmp/cache"
export KQ_RUNTIME_DIR="$tmp/rt"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME" "$KQ_RUNTIME_DIR"

# No program names a path of the source tree.
no_source_path() {
  for p in "$@"; do
    if strings -a "$p" | grep -F "$src" >/dev/null; then
      fail "$p names the source tree: $(strings -a "$p" | grep -F "$src" | head -n 3)"
    fi
  done
}

# kq makes a raw crossword from each template given, in a fresh folder.
raw_from_each_template() {
  local kq=$1
  shift
  local n=0
  for t in "$@"; do
    local out="$tmp/raw/$(basename "$t")"
    mkdir -p "$out"
    (cd "$out" && "$kq" generate "$t" -n 1 --seed 3 -o . --quiet) >"$tmp/kq.log" 2>&1 ||
      fail "kq generate $t: $(cat "$tmp/kq.log")"
    compgen -G "$out/x*" >/dev/null || fail "kq generate $t wrote no raw crossword"
    n=$((n + 1))
  done
  echo "raw crosswords from $n templates"
}

stop_kqde() {
  # The drawer outlives the builder that started it: it is ended by its own id.
  if [ -n "$drawer_pid" ]; then
    kill "$drawer_pid" 2>/dev/null || true
    drawer_pid=
  fi
  if [ -n "$kqde_pid" ]; then
    for child in $(cat /proc/"$kqde_pid"/task/*/children 2>/dev/null); do kill "$child" 2>/dev/null || true; done
    kill "$kqde_pid" 2>/dev/null || true
    wait "$kqde_pid" 2>/dev/null || true
    kqde_pid=
  fi
}

# The window: KqDe started in FOLDER shows the wizard with the six model pictures (on the
# screen's pixels), F1 opens the help HELP, and picking model 1 hands raw crosswords to the
# drawer DRAWER (the program that runs must be that one).
check_window() {
  local kqde=$1 folder=$2 help=$3 drawer=$4 name=$5
  local work="$tmp/window-$name"
  mkdir -p "$work"
  cat >"$work/open.sh" <<EOF
#!/bin/sh
echo "\$1" >>"$work/opened"
EOF
  chmod +x "$work/open.sh"
  (cd "$folder" && KQ_OPEN_COMMAND="$work/open.sh" KQ_DRAWER_LOG="$work/drawer.log" \
     "$kqde" >"$work/kqde.log" 2>&1) &
  kqde_pid=$!
  local wizard
  wizard=$(timeout 30 xdotool search --sync --name "Assistent für das erste Kreuzworträtsel" |
           head -n 1) || fail "$name: the wizard did not open"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$wizard")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$work/wizard.png"
  cp "$work/wizard.png" "$stage/wizard-$name.png"
  # A model picture is a grid with navy clue cells on white: count the navy pixels in the
  # top row of pictures. Grey boxes in their place have none.
  local navy
  navy=$(convert "$work/wizard.png" -crop "$((WIDTH - 20))x170+10+10" -fx 'b-r>0.25' \
           -format '%[fx:int(mean*w*h)]' info:)
  [ "$navy" -gt 2000 ] || fail "$name: the wizard shows no model pictures ($navy navy pixels)"
  echo "$name: wizard with pictures ($navy navy pixels)"
  xdotool windowfocus --sync "$wizard" key F1
  for _ in $(seq 1 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
  [ "$(cat "$work/opened" 2>/dev/null)" = "$help" ] ||
    fail "$name: F1 opened '$(cat "$work/opened" 2>/dev/null)', not $help"
  echo "$name: F1 opens $help"
  xdotool mousemove --sync $((X + 95)) $((Y + 95)) click 1
  for _ in $(seq 1 600); do
    [ -f "$work/drawer.log" ] && [ "$(wc -l <"$work/drawer.log")" -ge 4 ] && break
    sleep 0.2
  done
  [ -f "$work/drawer.log" ] && [ "$(wc -l <"$work/drawer.log")" -ge 4 ] ||
    fail "$name: the drawer did not receive the raw crosswords: $(cat "$work/kqde.log")"
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/exe" 2>/dev/null)" = "$drawer" ] && drawer_pid=${p#/proc/}
  done
  [ -n "$drawer_pid" ] || fail "$name: no drawer runs from $drawer"
  echo "$name: the wizard's raw crosswords reached $drawer"
  stop_kqde
}

# --help and --version answer on stdout with exit code 0, with no display at all.
answers_without_display() {
  for p in "$@"; do
    for option in --help --version; do
      local text
      text=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$p" "$option" 2>/dev/null) ||
        fail "$p $option failed without a display"
      [ -n "$text" ] || fail "$p $option printed nothing"
    done
  done
}

# ---- the medium: two installations side by side ------------------------------------------------
note "medium"
medium="$stage/medium"
a="$tmp/inst/Rätsel A" b="$tmp/inst/Rätsel B"
"$medium/setup" --unattended --type 0 --target "$a" --group "Rätsel A" >"$tmp/setup-a.log" ||
  fail "setup A: $(cat "$tmp/setup-a.log")"
no_source_path "$a/Builder/kqde.exe" "$a/Builder/kq" "$a/Draw/Rivizari.exe" "$a/UnInst.exe"
answers_without_display "$medium/setup" "$a/Builder/kqde.exe" "$a/Draw/Rivizari.exe" "$a/UnInst.exe"
[ -f "$a/Builder/bauern.html" ] || fail "the help is not installed as bauern.html"
mapfile -t templates < <(find "$a/Builder" -maxdepth 1 -iname '*.skb' | sort)
raw_from_each_template "$a/Builder/kq" "${templates[@]}"
check_window "$a/Builder/kqde.exe" "$a/Builder" "$a/Builder/bauern.html" "$a/Draw/Rivizari.exe" medium

"$medium/setup" --unattended --type 0 --target "$b" --group "Rätsel B" >"$tmp/setup-b.log" ||
  fail "setup B: $(cat "$tmp/setup-b.log")"
cp "$KQ_REGISTRY" "$tmp/registry-b"
find "$b" "$HOME/.local/share/applications/Rätsel B" | sort >"$tmp/b-files"
"$a/UnInst.exe" >"$tmp/uninst-a.log" || fail "UnInst A: $(cat "$tmp/uninst-a.log")"
# Only the raw crosswords the wizard made stay: the user's files, which no log lists.
raw='x[0-9]*_[0-9][0-9][0-9].[0-9]*'
left=$(find "$a" -type f ! -name "$raw" 2>/dev/null | head -n 5 || true)
[ -z "$left" ] || fail "left of A: $left"
[ ! -e "$HOME/.local/share/applications/Rätsel A" ] || fail "A's program group left"
cmp <(find "$b" "$HOME/.local/share/applications/Rätsel B" | sort) "$tmp/b-files" ||
  fail "UnInst A changed B's files or entries"
# B's values are all there as they were; only the file types A's builder wrote at its start
# went with A.
without_file_types() {
  awk '/^K /{skip = ($3 ~ /^(Kq[.]Application.DefaultIcon|[.]skb|Kq[.]Document[.]1)/)} !skip' "$1"
}
cmp <(without_file_types "$KQ_REGISTRY") <(without_file_types "$tmp/registry-b") ||
  fail "UnInst A changed B's registry values"
if grep -qF "Rätsel A" "$KQ_REGISTRY"; then fail "A's values left: $(grep -F "Rätsel A" "$KQ_REGISTRY")"; fi
out="$tmp/raw-b"
mkdir -p "$out"
(cd "$out" && "$b/Builder/kq" generate "$b/Builder/Model1.skb" -n 1 --seed 5 -o . --quiet) ||
  fail "B's kq generate after UnInst A"
python3 "$stage/check_raw.py" "$b/Builder/Skabelon/model1.ktd" "$b/Dic/mid_143.dic" \
  "$out"/x* >/dev/null || fail "B's raw crossword"
echo "UnInst A left B whole and working"
"$b/UnInst.exe" >"$tmp/uninst-b.log" || fail "UnInst B: $(cat "$tmp/uninst-b.log")"
left=$(find "$tmp/inst" -type f ! -name "$raw" 2>/dev/null | head -n 5 || true)
[ -z "$left" ] || fail "left after both UnInst: $left"
left=$(find "$b" "$HOME/.local/share/applications" "$HOME/.config" \
         "$HOME/.local/share/desktop-directories" -mindepth 1 2>/dev/null | head -n 5 || true)
[ -z "$left" ] || fail "left after both UnInst: $left"
if grep -q "CrossWord%20NOVA\|Kq.Application\|Kq.Document\|Didivo" "$KQ_REGISTRY"; then
  fail "registry entries left: $(cat "$KQ_REGISTRY")"
fi
echo "UnInst B left nothing"

# ---- the package --------------------------------------------------------------------------------
note "package"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$stage"/debs/*.deb >/dev/null
no_source_path /usr/bin/kq /usr/bin/KqDe /usr/bin/Rivizari
answers_without_display /usr/bin/kq /usr/bin/KqDe /usr/bin/Rivizari
mapfile -t templates < <(find /usr/share/kq -maxdepth 1 -name '*.skb' | sort)
raw_from_each_template /usr/bin/kq "${templates[@]}"
mkdir -p "$tmp/anywhere"
(cd "$tmp/anywhere" && kq generate model1.skb -n 1 --seed 5 --quiet) ||
  fail "kq generate model1.skb in an empty folder"
# The installed kq finishes a puzzle through its installed typesetting module and clue data.
raw=$(compgen -G "$tmp/anywhere/Rohraetsel/x*" | head -n 1 || compgen -G "$tmp/anywhere/x*" | head -n 1)
[ -n "$raw" ] || fail "kq generate model1.skb wrote no raw crossword"
kq finish "$raw" -o "$tmp/anywhere/puzzle.pdf" >"$tmp/finish.log" 2>&1 ||
  fail "kq finish: $(cat "$tmp/finish.log")"
grep -q 'clued automatically' "$tmp/finish.log" || fail "kq finish said: $(cat "$tmp/finish.log")"
[ "$(head -c 4 "$tmp/anywhere/puzzle.pdf")" = "%PDF" ] || fail "kq finish wrote no PDF"
echo "kq finish: $(cat "$tmp/finish.log")"
check_window /usr/bin/KqDe "$tmp/anywhere" /usr/share/kq/help/bauern.html /usr/bin/Rivizari package
# File types: ours for our files, none of ours for a hyphenation dictionary or AsciiDoc.
mkdir -p "$tmp/types"
printf '= A title\n\nSome text.\n' >"$tmp/types/notes.adoc"
printf '= A title\n\nSome text.\n' >"$tmp/types/notes.txt"
for pair in "/usr/share/kq/model1.skb application/x-kq-template" \
            "/usr/share/kq/model1.ktd application/x-kq-model" \
            "/usr/share/kq/model1.vej application/x-kq-walk" \
            "/usr/share/kq/Default.par application/x-kq-parameters" \
            "/usr/share/kq/mid_143.dic application/x-kq-dictionary" \
            "/usr/share/kq/dksort.dic application/x-kq-dictionary"; do
  set -- $pair
  got=$(xdg-mime query filetype "$1")
  [ "$got" = "$2" ] || fail "xdg-mime: $1 is $got, not $2"
done
for f in /usr/share/hyphen/hyph_de_DE.dic "$tmp/types/notes.adoc" "$tmp/types/notes.txt"; do
  [ -e "$f" ] || continue
  got=$(xdg-mime query filetype "$f")
  case "$got" in application/x-kq-*) fail "xdg-mime claims $f as $got" ;; esac
done
echo "file types: ours for our files only"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge kq-suite kq-suite-data >/dev/null
for f in /usr/bin/kq /usr/share/kq /usr/share/doc/kq-suite /usr/share/mime/packages/kq-suite.xml; do
  [ ! -e "$f" ] || fail "$f left after removal"
done
echo "installed_suite: OK"

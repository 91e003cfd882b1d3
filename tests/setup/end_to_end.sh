#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: install from the medium into a temporary folder with a temporary home and
# registry, make a raw crossword with the installed kq through the registry values the
# installer wrote and without them, check it, uninstall, and find nothing of the suite left.
#   end_to_end.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
src=$(realpath "$2")
medium="$build/medium"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" KQ_REGISTRY="$tmp/registry"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
mkdir -p "$HOME" "$tmp/work"
inst="$tmp/inst/Rätsel NOVA"
fail() { echo "end_to_end: FAIL $*" >&2; exit 1; }

"$medium/setup" --unattended --target "$inst" --group "Rätsel" > "$tmp/setup.out" ||
  fail "setup --unattended: $(cat "$tmp/setup.out")"
tail -n 3 "$tmp/setup.out"
[ -f "$inst/UnInst.inf" ] || fail "no uninstall log"
head -n 1 "$inst/UnInst.inf" | grep -q "UnInst.exe" || fail "the log does not start with UnInst.exe"
entry="$HOME/.local/share/applications/Rätsel/Generator.desktop"
[ -f "$entry" ] || fail "no desktop entry $entry"
grep -qF "Exec=\"$inst/Builder/kqde.exe\"" "$entry" || fail "desktop entry runs something else"
[ -f "$HOME/.config/menus/applications-merged/kq-Rätsel.menu" ] || fail "group not in the menu"
grep -q "Dictionary=$inst/Dic" <(iconv -f cp1252 -t utf-8 "$inst/Builder/kqde.ini") ||
  fail "INI lines missing"

# The installed template names its model, dictionary and walk without folders; the installed
# builder finds them through the folders the installer put into the registry.
kq="$inst/Builder/kq"
(cd "$tmp/work" && "$kq" generate "$inst/Builder/Model1.skb" -n 1 --seed 11 --quiet) ||
  fail "kq generate with the installed template"
raws=("$tmp"/work/Rohraetsel/x*)
[ -f "${raws[0]}" ] || fail "no raw crossword written"
python3 "$src/tools/check_raw.py" "$inst/Builder/Skabelon/model1.ktd" "$inst/Dic/mid_143.dic" \
  "${raws[@]}"
# Without those registry values (another installation's UnInst took them) the installed kq
# still finds its files, in its own installation's folders.
mkdir -p "$tmp/work2"
(cd "$tmp/work2" && KQ_REGISTRY="$tmp/empty-registry" "$kq" generate \
   "$inst/Builder/Model1.skb" -n 1 --seed 11 --quiet -o .) ||
  fail "kq did not find the installed files without the registry values"

cp "$inst/UnInst.inf" "$tmp/log"
"$inst/UnInst.exe" > "$tmp/uninst.out" || fail "UnInst: $(cat "$tmp/uninst.out")"
tail -n 1 "$tmp/uninst.out"
tr -d '\r' < "$tmp/log" | while IFS= read -r f; do
  [ ! -e "$f" ] || fail "still there after UnInst: $f"
done
# The install folder and its parent, which the run made, went too.
[ ! -e "$tmp/inst" ] || fail "left of the installation: $(find "$tmp/inst" | head -n 5)"
[ ! -e "$HOME/.local/share/applications/Rätsel" ] || fail "program group left"
[ ! -e "$HOME/.config/menus/applications-merged/kq-Rätsel.menu" ] || fail "menu file left"
if grep -q "CrossWord%20NOVA" "$KQ_REGISTRY"; then fail "registry entries left"; fi
# The folders the run made in the home folder went with it; the fonts (shared with other
# programs) and kq's cache stay.
left=$(find "$HOME" -mindepth 1 -not -path "$HOME/.local" -not -path "$HOME/.local/share" \
         -not -path "$HOME/.local/share/fonts*" -not -path "$HOME/.cache*")
[ -z "$left" ] || fail "left in the home folder: $left"
echo "end_to_end: OK"

#!/usr/bin/env bash
# End to end: a template opened from its folder is saved with "Sichern als" into another folder
# (its files then named in full) and into the folder above (named relative to it); a builder
# started afresh opens both, loads everything they name and is ready to generate.
# Usage: e2e_template_save_as.sh KQDE DATA_DIR [SCREENSHOT_DIR]
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$0" "$@"
kqde=$(readlink -f "$1")
data=$(readlink -f "$2")
shots=${3:+$(readlink -f "$3")}

lib=$work/lib
mkdir -p "$lib" "$work/other"
cp "$data"/model1.skb "$data"/model1.ktd "$data"/mid_143.dic "$data"/model1.vej \
  "$data"/Default.par "$lib/"

open_template() {
  focus "$frame"
  key alt+s
  key f
  local open
  open=$(wait_window "Öffnen") || fail "no open dialog"
  focus "$open"
  type_text "$1"
  key Return
  wait_gone "Öffnen" || fail "the open dialog stays"
}
save_as() {
  focus "$frame"
  key alt+s
  key a
  local save
  save=$(wait_window "Speichern unter") || fail "no save dialog"
  [[ $1 == */kopie.skb ]] && shot "$save" file-dialog-german
  focus "$save"
  type_text "$1"
  key Return
  wait_gone "Speichern unter" || fail "the save dialog stays"
  for _ in $(seq 50); do [[ -s $1 ]] && return 0; sleep 0.1; done
  fail "$1 not written"
}
key_of() { tr -d '\r' <"$1" | sed -n "s/^$2=//p"; }

start_kqde "$kqde" 1
skip_wizard
advanced_menu
open_template "$lib/model1.skb"
save_as "$work/other/kopie.skb"
save_as "$work/oben.skb"
[[ $(key_of "$work/other/kopie.skb" Model) == "$lib/model1.ktd" ]] ||
  fail "kopie.skb: $(cat "$work/other/kopie.skb")"
[[ $(key_of "$work/oben.skb" Trie) == "lib/mid_143.dic" ]] || fail "oben.skb: $(cat "$work/oben.skb")"
focus "$frame"
xdotool key alt+F4
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done

# A fresh builder opens each saved template: no message, and "&Prüfen" finds the dictionary
# and the walk there.
start_kqde "$kqde" 2
skip_wizard
advanced_menu
for tpl in "$work/other/kopie.skb" "$work/oben.skb"; do
  open_template "$tpl"
  for _ in $(seq 10); do
    visible "Error" && fail "$tpl: the template could not be loaded"
    sleep 0.1
  done
  focus "$frame"
  key alt+g
  key p
  sleep 0.5
  visible "Das Programm kann nicht generieren." && fail "$tpl: not ready to generate"
  echo "ok: $tpl opened again with all it names"
done
sanitizer_clean

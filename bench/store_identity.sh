#!/usr/bin/env bash
# Shows that a store taken from the store cache is the very store that loading the file builds.
# For every case, store_dump's whole output (each slot with the links of its cells, so every
# chain in order; chain counts and heads; the letter index; ContainsWord on every word and on
# changed copies; ForEachMatch / ForEachMatchInSets in order with the rotation counter carried
# across calls; MatchExists; LettersAt) is compared between
#   ref     the reference build (REF_DUMP), loading from the file, no cache;
#   plain   this build (DUMP) with --no-cache semantics (no --cache);
#   made    this build through the cache, on its first load (it builds and writes the cache);
#   mapped  this build through the cache, on the next load (it maps the cache);
#   other   this build mapping a cache that a load with another starting total made.
# ref is compared without message lines (the messages of dropped words were reworded since);
# plain, made, mapped and other must match each other byte for byte, messages included.
# usage: bench/store_identity.sh DUMP REF_DUMP DATA_DIR
#   DATA_DIR holds german.txt, german.dic, german-shuf-crlf.txt and ngerman-utf8.txt (see
#   bench/RESULTS.md); the bundled dictionaries come from data/.
set -euo pipefail
dump=$(realpath "$1")
ref=$(realpath "$2")
data=$(realpath "$3")
bundled=$(realpath "$(dirname "$0")/../data")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sum() { md5sum | cut -c1-12; }
run_case() {  # label, then store_dump arguments (files are names in $work/case)
  local label=$1
  shift
  rm -rf "$work/case" "$work/caches" && mkdir "$work/case"
  for f in german.txt german.dic german-shuf-crlf.txt ngerman-utf8.txt; do
    ln -s "$data/$f" "$work/case/$f"
  done
  for f in Grosse.dic Mini.dic Umlaud.dic dksort.dic; do ln -s "$bundled/$f" "$work/case/$f"; done
  cd "$work/case"
  local r p m1 m2 o
  r=$("$ref" "$@" 2>/dev/null | grep -av '^message ' | sum)
  "$dump" "$@" > "$work/plain" 2>/dev/null
  p=$(grep -av '^message ' "$work/plain" | sum)
  m1=$("$dump" "$@" --cache "$work/caches" 2>/dev/null | cmp -s - "$work/plain" && echo same || echo DIFFERENT)
  local caches inode_made inode_mapped inode_other
  caches=$( (find "$work/caches" -name '*.kqcache' 2>/dev/null || true) | wc -l)
  inode_made=$(stat -c %i "$work"/caches/*.kqcache 2>/dev/null | head -1 || true)
  m2=$("$dump" "$@" --cache "$work/caches" 2>/dev/null | cmp -s - "$work/plain" && echo same || echo DIFFERENT)
  # A cache the second load mapped is the file the first load wrote (one made again is new).
  inode_mapped=$(stat -c %i "$work"/caches/*.kqcache 2>/dev/null | head -1 || true)
  # A cache made by a load with another total, then mapped by this one.
  rm -rf "$work/caches"
  "$dump" "$@" --cache "$work/caches" --total 777 > /dev/null 2>&1
  inode_other=$(stat -c %i "$work"/caches/*.kqcache 2>/dev/null | head -1 || true)
  o=$("$dump" "$@" --cache "$work/caches" 2>/dev/null | cmp -s - "$work/plain" && echo same || echo DIFFERENT)
  if [ -n "$inode_made" ]; then
    [ "$inode_made" = "$inode_mapped" ] && m2="$m2 (mapped)" || m2="$m2 (REBUILT)"
    [ "$inode_other" = "$(stat -c %i "$work"/caches/*.kqcache | head -1)" ] && o="$o (mapped)" || o="$o (REBUILT)"
  fi
  cd - > /dev/null
  local words
  words=$(grep -ac '^[0-9]' "$work/plain" || true)
  printf '%-55s ref %s %s  made %s  mapped %s  other total %s  (%s cache files, %s slots)\n' \
    "$label" "$([ "$r" = "$p" ] && echo same || echo DIFFERENT)" "$p" "$m1" "$m2" "$o" "$caches" "$words"
}

run_case "german.txt (2, file/5)" german.txt --lang 2
run_case "german.txt (2, 130000)" german.txt --lang 2 --total 130000
run_case "german.dic (2, 130000)" german.dic --lang 2 --total 130000
run_case "german-shuf-crlf.txt (2, 130000)" german-shuf-crlf.txt --lang 2 --total 130000
run_case "german.txt, Grosse.dic, shuffled list (2, 130000)" german.txt Grosse.dic german-shuf-crlf.txt --lang 2 --total 130000
run_case "Mini.dic, then german.txt (2, 1000)" Mini.dic german.txt --lang 2 --total 1000
run_case "Grosse.dic (2, file/5)" Grosse.dic --lang 2
run_case "Grosse.dic (2, 130000)" Grosse.dic --lang 2 --total 130000
run_case "ngerman-utf8.txt (2: words dropped, no cache)" ngerman-utf8.txt --lang 2
run_case "ngerman-utf8.txt (10: words dropped, no cache)" ngerman-utf8.txt --lang 10
run_case "Umlaud.dic (2)" Umlaud.dic --lang 2
run_case "dksort.dic (0)" dksort.dic --lang 0
run_case "Mini.dic (2)" Mini.dic --lang 2

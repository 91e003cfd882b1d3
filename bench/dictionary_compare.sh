#!/usr/bin/env bash
# Times whole dictionary commands against peer tools on the same files, side by side:
#   loading a dictionary (kq dict stats) against cat of the same file (the I/O floor) and
#   LC_ALL=C sort -u of it, and kq grep against grep -x over the same word list; plus peak
#   memory against file size.
# usage: bench/dictionary_compare.sh KQ_BINARY [DICT.dic] [RUNS]
set -euo pipefail
kq=${1:?usage: dictionary_compare.sh KQ_BINARY [DICT.dic] [RUNS]}
dict=${2:-"$(dirname "$0")/../data/Grosse.dic"}
runs=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same words as a plain UTF-8 list, one per line, in the store's enumeration order.
for len in $(seq 2 25); do
  "$kq" grep "$(printf '%*s' "$len" '' | tr ' ' '?')" --dict "$dict"
done > "$work/words.txt"

now() { date +%s%N; }
# Median wall time in milliseconds of a command run $runs times.
median_ms() {
  local t=()
  for _ in $(seq "$runs"); do
    local s; s=$(now)
    "$@" > /dev/null
    t+=($(( ($(now) - s) / 1000 )))
  done
  printf '%s\n' "${t[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}
peak_kb() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (b > 0 ? a / b : 0)}'; }

dict_bytes=$(stat -c %s "$dict")
list_bytes=$(stat -c %s "$work/words.txt")
words=$(wc -l < "$work/words.txt")
echo "dictionary: $dict ($dict_bytes bytes, $words words); word list $list_bytes bytes; $runs runs, median"

cat_ms=$(median_ms cat "$dict")
sort_ms=$(median_ms env LC_ALL=C sort -u "$dict")
load_ms=$(median_ms "$kq" dict stats "$dict")
sort_list_ms=$(median_ms env LC_ALL=C sort -u "$work/words.txt")
load_list_ms=$(median_ms "$kq" dict stats "$work/words.txt")
echo "cat DICT                      $cat_ms ms"
echo "sort -u DICT                  $sort_ms ms"
echo "kq dict stats DICT            $load_ms ms   ($(ratio "$load_ms" "$cat_ms") x cat, $(ratio "$load_ms" "$sort_ms") x sort -u)"
echo "sort -u words.txt             $sort_list_ms ms"
echo "kq dict stats words.txt       $load_list_ms ms   ($(ratio "$load_list_ms" "$sort_list_ms") x sort -u)"

for pattern in 'H??S?' 'S??????G' '?????????' 'QU???'; do
  regex=$(printf '%s' "$pattern" | tr '?' '.')
  got_kq=$("$kq" grep "$pattern" --dict "$work/words.txt" | sort | md5sum)
  got_grep=$(grep -x "$regex" "$work/words.txt" | sort | md5sum)
  [ "$got_kq" = "$got_grep" ] || { echo "MISMATCH for $pattern"; exit 1; }
  kq_ms=$(median_ms "$kq" grep "$pattern" --dict "$work/words.txt")
  grep_ms=$(median_ms grep -x "$regex" "$work/words.txt")
  n=$(grep -cx "$regex" "$work/words.txt" || true)
  echo "pattern $pattern ($n matches): kq grep $kq_ms ms, grep -x $grep_ms ms ($(ratio "$kq_ms" "$grep_ms") x)"
done

echo "peak memory: kq dict stats DICT $(peak_kb "$kq" dict stats "$dict") KB for a $((dict_bytes / 1024)) KB file;" \
     "cat $(peak_kb cat "$dict") KB; sort -u $(peak_kb env LC_ALL=C sort -u "$dict") KB;" \
     "grep -x $(peak_kb grep -x 'H..S.' "$work/words.txt") KB"

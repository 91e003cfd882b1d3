#!/bin/bash
# Runs the same fills and generation runs with two kq programs and compares what they made:
# grids, outcomes, attempts and stop visits. Timed back-jumps are switched off (a parameter
# file with a jump interval longer than any run), so the wall clock plays no part; fills cut
# short by the processor-time limit are counted but not compared.
#   bench/same_results.sh KQ_BEFORE KQ_AFTER [SEEDS] [OUT_DIR]
set -u
before=$1
after=$2
seeds=${3:-10}
out=${4:-$(mktemp -d)}
here=$(cd "$(dirname "$0")/.." && pwd)
data=$here/data
mkdir -p "$out"

# Parameters of the grids' own file, without timed back-jumps.
par=$out/nojump.par
printf '4\t// Versions nummer\n5\n60\n999\n3\n100000\n2\n100\n' | sed 's/$/\r/' > "$par"

# A copy of the shipped templates whose parameter file has no timed back-jumps.
tpl=$out/templates
mkdir -p "$tpl"
for f in "$data"/model*.ktd "$data"/model*.vej "$data"/model*.skb "$data"/mid_143.dic \
  "$data"/mid_143.scores.txt; do
  ln -sf "$f" "$tpl/"
done
cp "$par" "$tpl/Default.par"

run_all() {  # kq, label
  local kq=$1 label=$2 dir=$out/$2
  rm -rf "$dir"
  mkdir -p "$dir"
  for grid in "$here"/bench/grids/*.ktd; do
    g=$(basename "$grid" .ktd)
    for s in $(seq 1 "$seeds"); do
      "$kq" fill "$grid" --dict "$data/mid_143.dic" --par "$par" --seed "$s" --attempts 3 \
        --cpu-limit 5 > "$dir/fill_${g}_$s.out" 2> "$dir/fill_${g}_$s.err"
      # Only the summary line counts, without its times.
      grep '^kq fill:' "$dir/fill_${g}_$s.err" | sed 's/, [0-9.]* s, cpu [0-9.]* s$//' \
        > "$dir/fill_${g}_$s.sum"
      rm "$dir/fill_${g}_$s.err"
    done
  done
  for m in 1 2 3 4 5 6; do
    for s in $(seq 1 "$seeds"); do
      o=$dir/gen_${m}_$s
      timeout 20 "$kq" generate "$tpl/model$m.skb" -n 2 -o "$o" --seed "$s" \
        | sed "s|$o|OUT|g; s/, [0-9.]* s ([0-9.]* per minute)//" > "$o.out" 2>/dev/null
      echo "exit ${PIPESTATUS[0]}" >> "$o.out"
    done
  done
}

run_all "$before" before
run_all "$after" after

same=0
differ=0
cut=0
excluded=()
for f in "$out"/before/fill_*.sum "$out"/before/gen_*.out; do
  name=${f#"$out"/before/}
  if grep -q 'stopped\|^exit 124' "$f" "$out/after/$name"; then
    cut=$((cut + 1))
    excluded+=(--exclude="${name%.out}")
    continue
  fi
  if cmp -s "$f" "$out/after/$name" && { [[ $name != fill_* ]] ||
      cmp -s "${f%.sum}.out" "$out/after/${name%.sum}.out"; }; then
    same=$((same + 1))
  else
    differ=$((differ + 1))
    echo "differs: $name"
  fi
done
# Raw crossword files, byte for byte.
if diff -r "$out/before" "$out/after" --exclude='*.out' --exclude='*.sum' "${excluded[@]}" \
  > /dev/null; then
  files=same
else
  files=different
fi
echo "compared $same same, $differ different, $cut cut short by a limit (not compared);" \
  "raw crossword files of the compared runs: $files"
echo "outputs in $out"

#!/usr/bin/env bash
# Raw crosswords per minute of `kq generate` on the ready models, with 1 and 2 jobs.
#
#   bench/generate_bench.sh [KQ] [-n N] [-r RUNS] [-m "model1 model2 ..."] [-j "1 2"] [-d DIR]
#
# For each model template (DIR/modelN.skb, DIR defaulting to data/) and each job count, makes
# N raw crosswords (default 50) RUNS times (default 3) with different seeds into a scratch
# folder, checks every file with tools/check_raw.py, and prints the median rates in raw
# crosswords per minute of wall time and per minute of processor time (user + system). kq
# lowers its own priority to idle while it generates, so on a busy machine the wall-clock
# figures drop with the load; the processor-time figures do not, but they do not show what a
# second job gains either. Compare figures taken in the same run, never alone.
set -euo pipefail
cd "$(dirname "$0")/.."
kq=build/builder/cli/kq
if [[ $# -gt 0 && $1 != -* ]]; then kq=$1; shift; fi
n=50
runs=3
models=""
job_counts="1 2"
data=data
while [[ $# -gt 0 ]]; do
  case $1 in
    -n) n=$2; shift 2 ;;
    -r) runs=$2; shift 2 ;;
    -m) models=$2; shift 2 ;;
    -j) job_counts=$2; shift 2 ;;
    -d) data=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if [[ -z $models ]]; then
  models=$(cd "$data" && ls model*.skb 2>/dev/null | sed 's/\.skb$//' | sort -V | tr '\n' ' ')
fi
if [[ -z $models ]]; then
  echo "no ready models ($data/model*.skb) yet" >&2
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() { sort -g | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }

printf "%-8s %5s %5s %12s %14s %12s %10s\n" model jobs runs "wall/min" "wall min..max" \
  "cpu/min" attempts
for m in $models; do
  dict=$(sed -n 's/^Trie=//p' "$data/$m.skb" | tr -d '\r')
  model=$(sed -n 's/^Model=//p' "$data/$m.skb" | tr -d '\r')
  for j in $job_counts; do
    rates=()
    cpu_rates=()
    attempts=()
    for ((r = 1; r <= runs; r++)); do
      out="$scratch/$m-$j-$r"
      line=$(/usr/bin/time -f "cpu %U %S" -o "$scratch/cpu" "$kq" generate \
               "$(realpath "$data/$m.skb")" -n "$n" -o "$out" --seed "$((1000 + r))" \
               --jobs "$j" --quiet 2>&1 | grep '^made ' || true)
      cpu=$(awk '/^cpu/ {print $2 + $3}' "$scratch/cpu")
      made=$(sed -n 's/^made \([0-9]*\) .*/\1/p' <<<"$line")
      secs=$(sed -n 's/.* attempts, \([0-9.]*\) s .*/\1/p' <<<"$line")
      tries=$(sed -n 's/.* in \([0-9]*\) attempts.*/\1/p' <<<"$line")
      if [[ $made != "$n" ]]; then echo "$m jobs $j run $r: $line" >&2; exit 1; fi
      python3 tools/check_raw.py "$data/$model" "$data/$dict" "$out"/x* >/dev/null
      rates+=("$(awk -v n="$made" -v s="$secs" 'BEGIN {printf "%.1f", n * 60 / s}')")
      cpu_rates+=("$(awk -v n="$made" -v s="$cpu" 'BEGIN {printf "%.1f", n * 60 / s}')")
      attempts+=("$tries")
    done
    med=$(printf "%s\n" "${rates[@]}" | median)
    lo=$(printf "%s\n" "${rates[@]}" | sort -g | head -1)
    hi=$(printf "%s\n" "${rates[@]}" | sort -g | tail -1)
    cpu_med=$(printf "%s\n" "${cpu_rates[@]}" | median)
    att=$(printf "%s\n" "${attempts[@]}" | median)
    printf "%-8s %5s %5s %12s %14s %12s %10s\n" "$m" "$j" "$runs" "$med" "$lo..$hi" "$cpu_med" \
      "$att"
  done
done

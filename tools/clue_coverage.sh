#!/usr/bin/env bash
# Coverage of the clue library on raw crosswords of the six models: for each model, 5 raw
# crosswords (seed = model number, propagating filler) filled from mid_143.dic and from the
# clueable German list, each measured with the clue_coverage program (automatic clues of the
# word's own form, marked proposals, rule breaks).
#
#   tools/clue_coverage.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
kq=$build/builder/cli/kq
coverage=$build/tests/clue_library/clue_coverage
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
for list in mid_143.dic clues/de-clueable.dic; do
  echo "== $list"
  for n in 1 2 3 4 5 6; do
    printf '[Skabelon]\r\nModel=%s\r\nSprog=2\r\nTrie=%s\r\nVej=%s\r\nParametre=%s\r\nDestDir=out\r\n' \
      "$root/data/model$n.ktd" "$root/data/$list" "$root/data/model$n.vej" \
      "$root/data/Default.par" >"$work/t$n.skb"
    "$kq" generate "$work/t$n.skb" -n 5 --seed "$n" --strategy propagate --quiet \
      -o "$work/raw-$n" >/dev/null 2>&1 || { echo "kq generate failed for model $n" >&2; exit 1; }
    printf 'model%s\t' "$n"
    "$coverage" data/clues 2 "$work/raw-$n"/* | tail -1 | cut -f2-
    rm -rf "$work/raw-$n"
  done
done

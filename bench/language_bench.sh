#!/bin/bash
# The propagating filler on every language's dictionary: all six models, seeds 1..N (default
# 20): without using the scores, preferring higher scores, and preferring them with the floor
# at the median score of the dictionary's words.
# One propagate_batch process per model and floor (the dictionary loaded once); prints one
# markdown row per language, model and floor: fills, processor time per fill (median, 99th
# percentile) and the mean of the fills' mean scores.
#   bench/language_bench.sh PROPAGATE_BATCH [SEEDS]
set -eu
batch=$1
seeds=${2:-20}
here=$(cd "$(dirname "$0")/.." && pwd)
echo "| Language | Dictionary | Model | Scores | Floor | Fills | Median ms | p99 ms | Mean score | Lowest |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for entry in German:mid_143:2 Danish:dksort:0 Swedish:svensk:3 Norwegian:norsk:4 \
  Icelandic:islensk:5 Spanish:espanol:9 English:english:10; do
  IFS=: read -r language dict number <<<"$entry"
  for m in 1 2 3 4 5 6; do
    for run in unused:0:0 preferred:1:0 preferred:1:median; do
      IFS=: read -r label preference floor <<<"$run"
      out=$("$batch" "$here/data/model$m.ktd" "$here/data/$dict.dic" --seeds "$seeds" \
        --lang "$number" --min-score "$floor" --preference "$preference" 2>/dev/null || true)
      fills=$(sed -n 's/^filled \([0-9]*\/[0-9]*\).*/\1/p' <<<"$out")
      median=$(sed -n 's/.*median \([0-9.]*\) p90.*/\1/p' <<<"$out")
      p99=$(sed -n 's/.*p99 \([0-9.]*\) max.*/\1/p' <<<"$out")
      read -r used mean lowest < <(sed -n 's/^scores: floor \([0-9]*\), preference [01], mean \([0-9.]*\), lowest \([0-9]*\).*/\1 \2 \3/p' <<<"$out")
      echo "| $language | $dict.dic | model$m | $label | $used | $fills | $median | $p99 | $mean | $lowest |"
    done
  done
done

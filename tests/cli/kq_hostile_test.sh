#!/usr/bin/env bash
# kq on hostile input, one table row per case: the exit code, a piece of the message on
# stderr, and every file involved byte-identical afterwards where nothing should change.
# usage: kq_hostile_test.sh KQ DATA_DIR
set -u
kq=$1
data=$2
dir=$(mktemp -d)
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
cd "$dir"
# The dictionary caches kq makes go with the test's folder, not into the user's.
export XDG_CACHE_HOME=$dir/.cache
failures=0
fail() {
  printf 'FAIL %s\n' "$*"
  failures=$((failures + 1))
}

# Fingerprint of the files a case must leave alone (content, type and mode).
state() {
  for f in base.dic list.txt out.dic bygtmp.dic; do
    if [ -L "$f" ] || [ -e "$f" ]; then
      printf '%s %s ' "$f" "$(stat -c '%F %a' "$f")"
      if [ -f "$f" ]; then cksum <"$f"; else echo; fi
    fi
  done
}

# case NAME EXIT MESSAGE COMMAND...: runs kq with the arguments, expects the exit code, the
# message piece on stderr, and no change to the files.
case_() {
  local name=$1 want=$2 says=$3
  shift 3
  local before after code
  before=$(state)
  "$kq" "$@" >out.txt 2>err.txt
  code=$?
  after=$(state)
  [ "$code" = "$want" ] || fail "$name: exit code $code, expected $want ($(head -c 300 err.txt))"
  [ -z "$says" ] || grep -qF -- "$says" err.txt || fail "$name: no '$says' in: $(head -c 400 err.txt)"
  [ "$before" = "$after" ] || fail "$name: files changed:"$'\n'"$before"$'\n'"--"$'\n'"$after"
}

fresh() {  # a base dictionary, a list and an earlier output
  chmod -R u+w . 2>/dev/null
  rm -rf base.dic list.txt out.dic bygtmp.dic missing.txt
  printf 'HAUS\nMAUS\nLAUS\nHAEUSER\n' >words.txt
  "$kq" dict convert words.txt base.dic >/dev/null 2>&1 || fail "setup: convert"
  printf 'Maus\nHund\n' >list.txt
  printf 'an earlier output' >out.dic
}

# --- dict add, sub and join: OUT only when every step worked ---
fresh
case_ "join, missing list" 1 "missing.txt does not exist" dict join base.dic missing.txt out.dic
case_ "sub, missing list" 1 "missing.txt does not exist" dict sub base.dic missing.txt out.dic
case_ "add, missing list" 1 "missing.txt does not exist" dict add base.dic missing.txt out.dic
mkdir folder.txt
case_ "join, list is a folder" 1 "folder.txt is a folder" dict join base.dic folder.txt out.dic
case_ "add, missing base" 1 "nobase.dic does not exist" dict add nobase.dic list.txt out.dic
# A stale bygtmp.dic of an earlier join is never taken for the result.
printf 'HUND\n' >stale.txt
"$kq" dict convert stale.txt bygtmp.dic >/dev/null 2>&1
case_ "join, missing list, stale bygtmp.dic" 1 "does not exist" \
  dict join base.dic missing.txt out.dic
chmod a-w bygtmp.dic
case_ "join, read-only bygtmp.dic" 1 "bygtmp.dic is read-only" dict join base.dic list.txt out.dic
chmod u+w bygtmp.dic
rm bygtmp.dic
mkdir bygtmp.dic
case_ "join, bygtmp.dic is a folder" 1 "bygtmp.dic is a folder, not a regular file" \
  dict join base.dic list.txt out.dic
rmdir bygtmp.dic
chmod a-w out.dic
case_ "add, read-only OUT" 1 "out.dic is read-only" dict add base.dic list.txt out.dic
chmod u+w out.dic
mkfifo pipe.dic
case_ "convert onto a pipe" 1 "pipe.dic is a pipe, not a regular file" \
  dict convert base.dic pipe.dic
case_ "convert into a missing folder" 1 "the folder no/such does not exist" \
  dict convert base.dic no/such/out.dic
# The good path still works and replaces OUT through its link.
ln -s out.dic link.dic
"$kq" dict join base.dic list.txt link.dic >/dev/null 2>&1 || fail "join: exit code $?"
[ -L link.dic ] || fail "join replaced the link"
"$kq" grep '?AUS' --dict out.dic >out.txt || fail "grep after join"
[ "$(cat out.txt)" = "MAUS" ] || fail "join result: $(cat out.txt)"

# --- patterns and anagram texts against the alphabet and the dictionary ---
fresh
case_ "grep, no letter" 2 "'-' is no letter of language 2" grep 'H-US' --dict base.dic
case_ "grep, umlaut against AE" 1 "write the pattern with Ä as AE" grep 'HÄUSER' --dict base.dic
case_ "anagram, umlaut against AE" 1 "write the text with Ä as AE" anagram 'RÄSHUE' --dict base.dic
case_ "grep, nothing found" 1 "" grep 'ZZ?' --dict base.dic
"$kq" grep 'HAEU?ER' --dict base.dic >out.txt || fail "grep AE: exit code $?"

# --- other readers and writers name the file and the reason ---
printf 'keep' >anagram.txt
chmod a-w anagram.txt
case_ "anagram, read-only anagram.txt" 1 "anagram.txt is read-only" anagram haus --dict base.dic
[ "$(cat anagram.txt)" = keep ] || fail "anagram.txt changed"
chmod u+w anagram.txt
case_ "model show, a folder" 1 "folder.txt is a folder" model show folder.txt
printf 'old walk' >old.vej
ln -sf old.vej walk_link.vej
"$kq" walk build "$data/model1.ktd" -o walk_link.vej >/dev/null || fail "walk build through a link"
[ -L walk_link.vej ] && cmp -s old.vej "$data/model1.vej" || fail "walk build did not write the link's target"
printf '4\t3\n####\n#ROT\n#AXE\n' >x4_000.003
printf 'keep' >ro.ipuz
chmod a-w ro.ipuz
case_ "finish, read-only ipuz" 1 "ro.ipuz is read-only" finish x4_000.003 -o ro.ipuz
[ "$(cat ro.ipuz)" = keep ] || fail "ro.ipuz changed"
if "$kq" finish x4_000.003 -o probe.pdf >/dev/null 2>&1; then  # kq with its typesetting
  rm -f probe.pdf
  printf 'keep' >ro.pdf
  chmod a-w ro.pdf
  case_ "finish, read-only pdf" 1 "ro.pdf" finish x4_000.003 -o ro.pdf
  [ "$(cat ro.pdf)" = keep ] || fail "ro.pdf changed"
fi
case_ "finish, a folder as input" 1 "folder.txt" finish folder.txt -o f.ipuz

# --- help, version, exit codes and a full standard output ---
for cmd in generate fill walk model grep dict anagram finish; do
  "$kq" $cmd --help >out.txt 2>err.txt || fail "$cmd --help: exit code $?"
  grep -q "^usage: kq $cmd" out.txt || fail "$cmd --help: no usage on stdout"
  grep -q "^exit codes: 0 done, 1 nothing found or failed, 2 usage error" out.txt ||
    fail "$cmd --help: no exit codes"
  grep -q "9 Spanish, 10 English" out.txt || fail "$cmd --help: no language numbers"
  "$kq" $cmd --version >out.txt || fail "$cmd --version: exit code $?"
  grep -q "^kq " out.txt || fail "$cmd --version: $(cat out.txt)"
  "$kq" $cmd --no-such-option >/dev/null 2>err.txt
  [ $? = 2 ] || fail "$cmd with an unknown option: not exit code 2"
done
"$kq" --help >out.txt && grep -q "exit codes" out.txt || fail "kq --help"
"$kq" --version >/dev/null || fail "kq --version"
if [ -w /dev/full ]; then
  "$kq" --help >/dev/full 2>err.txt
  [ $? = 1 ] && grep -q "cannot write to standard output" err.txt || fail "kq --help >/dev/full"
  "$kq" grep '?AUS' --dict base.dic >/dev/full 2>err.txt
  [ $? = 1 ] && grep -q "cannot write to standard output" err.txt || fail "grep >/dev/full"
fi

# --- kq fill: the parameters of Default.par and a walk with check stops fill model 3 ---
"$kq" fill "$data/model3.ktd" --dict "$data/mid_143.dic" --seed 1 --quiet >out.txt 2>err.txt ||
  fail "fill model 3 without --walk and --par: exit code $? $(head -c 300 err.txt)"
case_ "fill, missing parameter file" 1 "nothing.par does not exist" \
  fill "$data/model3.ktd" --dict "$data/mid_143.dic" --par nothing.par
case_ "fill, missing model" 1 "nothing.ktd does not exist" \
  fill nothing.ktd --dict "$data/mid_143.dic"

# --- the user's template wins over the bundled one of the same name ---
mkdir -p tpl && cd tpl
for bom in "" $'\xEF\xBB\xBF'; do
  rm -rf mine
  printf '%s[Skabelon]\r\nModel=%s/model1.ktd\r\nSprog=2\r\nTrie=%s/mid_143.dic\r\nVej=%s/model1.vej\r\nParametre=%s/Default.par\r\nDestDir=mine\r\n' \
    "$bom" "$data" "$data" "$data" "$data" >model1.skb
  for name in model1.skb ./model1.skb "$PWD/model1.skb"; do
    rm -rf mine
    "$kq" generate "$name" -n 1 --seed 5 --quiet >/dev/null 2>err.txt ||
      fail "generate $name (bom '${bom:+yes}'): exit code $? $(head -c 300 err.txt)"
    [ "$(ls mine 2>/dev/null | wc -l)" = 1 ] || fail "generate $name did not use the own template"
  done
done
cd ..

# --- characters outside code page 1252 are no wildcards ---
fresh
for pattern in 'H😀US' 'MAẞE'; do
  case_ "grep '$pattern'" 2 "is no character of code page 1252" grep "$pattern" --dict base.dic
done
case_ "anagram with an emoji" 2 "is no character of code page 1252" anagram 'HA😀S' --dict base.dic

# --- forced words: checked against the alphabet and the dictionary, read as written ---
gen() {  # generate model 1 into gen/, quietly, with the given options
  rm -rf gen
  "$kq" generate "$data/model1.skb" -o gen --seed 3 --quiet "$@"
}
while IFS='|' read -r word says; do
  printf '%s\n' "$word" >forced.txt
  gen --forced forced.txt >out.txt 2>err.txt
  code=$?
  [ $code = 1 ] || fail "forced '$word': exit code $code"
  grep -qF -- "$says" err.txt || fail "forced '$word': no '$says' in: $(head -c 300 err.txt)"
  [ -z "$(ls gen 2>/dev/null)" ] || fail "forced '$word': a crossword was made"
done <<'TABLE'
HA#S|Das Wort "HA#S" enthält "#", das kein Buchstabe der Sprache ist
H?US|Das Wort "H?US" enthält "?", das kein Buchstabe der Sprache ist
HA US|Das Wort "HA US" enthält "Leerzeichen", das kein Buchstabe der Sprache ist
12345|Das Wort "12345" enthält "1", das kein Buchstabe der Sprache ist
HÄUS|Das Wort "HÄUS" enthält "Ä", das in keinem Wort des Wörterbuchs vorkommt
QXQXQX|lassen sich nicht zusammen in das Modell setzen: kein Wort des Wörterbuchs kreuzt sie
TABLE
# A byte-order mark is no part of the first word, and a word listed twice stands once.
printf '\xEF\xBB\xBFHAUS\nAUTO\nHAUS\n' >forced.txt
gen --forced forced.txt >out.txt 2>err.txt || fail "forced with a BOM: exit code $? $(head -c 300 err.txt)"
raw=$(ls gen/* 2>/dev/null | head -1)
if [ -n "$raw" ]; then
  grep -q '?' "$raw" && fail "forced with a BOM: a '?' cell in $raw"
  # Every across and down word of the grid, one a line.
  rows=$(tail -n +2 "$raw" | tr -d '\r')
  cols=$(awk '{ for (i = 1; i <= length($0); i++) c[i] = c[i] substr($0, i, 1) }
              END { for (i in c) print c[i] }' <<<"$rows")
  words=$(printf '%s\n%s\n' "$rows" "$cols" | tr '#' '\n' | grep -E '^.{2,}$')
  [ "$(grep -cx HAUS <<<"$words")" = 1 ] || fail "forced HAUS listed twice: not once in the grid"
  [ "$(grep -cx AUTO <<<"$words")" = 1 ] || fail "forced AUTO: not once in the grid"
else
  fail "forced with a BOM: no crossword"
fi
case_ "forced, missing file" 1 "missing.txt does not exist" \
  generate "$data/model1.skb" -o gen --forced missing.txt
: >empty.txt
case_ "forced, empty file" 1 "empty.txt holds no words" \
  generate "$data/model1.skb" -o gen --forced empty.txt
printf '\xff\xfeH\0A\0U\0S\0' >utf16.txt
case_ "word file in UTF-16" 1 "utf16.txt holds no words (UTF-16?" \
  generate "$data/model1.skb" -o gen --word-file utf16.txt --draw 2
printf 'ABCDEFGHIJKLMNOP\n' >long.txt
case_ "word file without a fitting word" 1 "no word of" \
  generate "$data/model1.skb" -o gen --word-file long.txt --draw 2

# Drawn words: never more of one length than the model has slots of it, drawn afresh when
# they do not fit. Mostly seven-letter words, of which model 1 has few slots.
"$kq" grep '???????' --dict "$data/mid_143.dic" | head -80 >draw.txt
printf 'HAUS\nAUTO\nTOR\n' >>draw.txt
for seed in 1 2; do
  rm -rf gen
  "$kq" generate "$data/model1.skb" -o gen --seed $seed --quiet --word-file draw.txt --draw 3 \
    --time-limit 120 >out.txt 2>err.txt ||
    fail "drawn words, seed $seed: exit code $? $(head -c 300 err.txt)"
done

# The propagating filler tries other placements of forced words, as the walk search does.
printf 'HAUS\nAUTO\n' >forced.txt
for seed in 1 2 3 4 5 6 7 8 9 10; do
  rm -rf gen
  "$kq" generate "$data/model1.skb" -o gen --seed $seed --quiet --strategy propagate \
    --forced forced.txt >out.txt 2>err.txt ||
    fail "propagate with forced words, seed $seed: $(head -c 300 err.txt)"
done

# --- letter cells that hold no letter are refused by both fillers ---
printf '3 3\n+AB\nC#D\nEFG\n' >plus.ktd
for strategy in walk propagate; do
  case_ "fill a '+' model ($strategy)" 1 "das kein Buchstabe des Alphabets ist" \
    fill plus.ktd --dict "$data/mid_143.dic" --with-letters --strategy $strategy
done

# --- templates and output folders: the file and the reason, before any work ---
printf '[Skabelon]\r\nModel=%s/model1.ktd\r\nTrie=missing.dic\r\nVej=%s/model1.vej\r\nParametre=%s/Default.par\r\n' \
  "$data" "$data" "$data" >t.skb
case_ "template with a missing dictionary" 1 "t.skb: Trie=missing.dic does not exist" \
  generate t.skb -o gen
printf 'garbage' >g.skb
case_ "garbage template" 1 \
  "g.skb: Model=PuslFlad.ktd (the default: the template names no Model) does not exist" \
  generate g.skb -o gen
printf '[Skabelon]\r\nModel=%s/model1.ktd\r\nTrie=%s/mid_143.dic\r\nParametre=%s/Default.par\r\nUdfyldning=propagate\r\n' \
  "$data" "$data" "$data" >p.skb
rm -rf gen
"$kq" generate p.skb -o gen --quiet >out.txt 2>err.txt ||
  fail "propagate template without a walk: $(head -c 300 err.txt)"
printf 'x' >afile
case_ "output folder is a file" 1 "output folder" generate "$data/model1.skb" -o afile
if [ "$(id -u)" != 0 ]; then
  mkdir -p ro && chmod 555 ro
  case_ "read-only output folder" 1 "no permission to write in the folder" \
    generate "$data/model1.skb" -o ro
fi
# A write that fails (here at the file-size limit) is reported with its reason and ends
# nothing by a signal; no temporary file stays.
# (Its messages go through a pipe, which the limit does not bind.)
rm -rf gen && mkdir gen
(
  ulimit -f 0
  "$kq" generate "$data/model1.skb" -o gen --seed 1 --quiet 2>&1 >/dev/null
  echo "exit $?"
) | cat >err.txt
grep -q "^exit 1$" err.txt || fail "generate at the file-size limit: $(tail -1 err.txt)"
grep -q "File too large" err.txt || fail "generate at the file-size limit: $(head -c 300 err.txt)"
[ -z "$(ls gen)" ] || fail "generate at the file-size limit left: $(ls gen)"

# --- two runs into one folder never overwrite each other ---
rm -rf par
"$kq" generate "$data/model1.skb" -n 200 -o par --seed 1 >par1.txt 2>/dev/null &
"$kq" generate "$data/model1.skb" -n 200 -o par --seed 2 >par2.txt 2>/dev/null &
wait
[ "$(ls par | wc -l)" = 400 ] || fail "two runs of 200: $(ls par | wc -l) files"
[ -z "$(grep -h '^/' par1.txt par2.txt | sort | uniq -d)" ] || fail "two runs printed the same path"
# Each file is whole and holds the grid its run printed for it.
for out in par1.txt par2.txt; do
  awk -v out="$out" '
    /^\// { path = $0; n = 0; next }
    path != "" && /^$/ { print path > "/dev/stderr"; path = "" ; next }
    path != "" { printf "%s\n", $0 >> (out ".grid." n++) }' "$out" 2>/dev/null
done
bad=0
while read -r path; do
  want=$(awk -v p="$path" '$0 == p { on = 1; next } on && /^$/ { exit } on { print }' par1.txt par2.txt)
  [ "$(tr -d '\r' <"$path")" = "$want" ] || bad=$((bad + 1))
done < <(grep -h '^/' par1.txt par2.txt)
[ $bad = 0 ] || fail "$bad raw crosswords do not hold the grid their run printed"
rm -f par?.txt.grid.*

# --- signals and time limits end a run as Ctrl-C does: summary, no temporary file ---
rm -rf gen
"$kq" generate "$data/model1.skb" -n 100000 -o gen --seed 1 --quiet >out.txt 2>err.txt &
pid=$!
sleep 2
kill -TERM $pid
wait $pid
grep -q "^made " err.txt || fail "SIGTERM: no summary: $(head -c 300 err.txt)"
grep -q "stopped by a signal" err.txt || fail "SIGTERM: no reason: $(head -c 300 err.txt)"
[ -z "$(ls gen | grep -v '^x10_...\.010$')" ] || fail "SIGTERM left: $(ls gen | grep -v '^x10_')"
case_ "generate with a time limit" 1 "the time limit ended the run" \
  generate "$data/model1.skb" -n 100000 -o gen --seed 1 --quiet --time-limit 1
"$kq" grep '????????' --dict "$data/mid_143.dic" >big.txt
for n in 1 2 3 4 5 6 7 8; do sed "s/\$/$n/" big.txt; done | tr 12345678 ABCDEFGH >bigger.txt
"$kq" dict convert bigger.txt big.dic --no-cache >/dev/null 2>err.txt &
pid=$!
sleep 0.1
kill -TERM $pid 2>/dev/null
wait $pid
code=$?
[ -z "$(ls | grep '\.tmp')" ] || fail "dict convert after SIGTERM left: $(ls | grep '\.tmp')"
[ $code = 0 ] || [ $code = 143 ] || fail "dict convert after SIGTERM: exit code $code"

# --- fixed working names never follow another user's link in a shared folder ---
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
  mkdir -m 1777 shared
  cd shared
  printf 'mine' >victim
  ln -s victim anagram.txt && chown -h nobody anagram.txt
  "$kq" anagram haus --dict ../base.dic >../out.txt 2>../err.txt
  [ $? = 1 ] && grep -q "is a link of another user" ../err.txt ||
    fail "anagram.txt: $(head -c 300 ../err.txt)"
  ln -s victim bygtmp.dic && chown -h nobody bygtmp.dic
  "$kq" dict join ../base.dic ../list.txt ../out.dic >/dev/null 2>../err.txt
  [ $? = 1 ] && grep -q "is a link of another user" ../err.txt ||
    fail "bygtmp.dic: $(head -c 300 ../err.txt)"
  [ "$(cat victim)" = mine ] || fail "a link of another user replaced the file"
  # The user's own link is still followed.
  rm anagram.txt && ln -s victim anagram.txt
  "$kq" anagram haus --dict ../base.dic >/dev/null 2>&1 || fail "own link anagram.txt: exit code $?"
  cd ..
fi

# --- the dictionary cache: pipes, file-size limits and stale temporary files ---
cache=$XDG_CACHE_HOME/kq
mkdir -p "$cache"
mkfifo "$cache/pipe.kqcache"
printf 'HAUS\nMAUS\nBAUM\n' >fresh1.txt
timeout 20 "$kq" grep '?AUS' --dict fresh1.txt >out.txt 2>err.txt
code=$?
[ $code = 0 ] || fail "a pipe among the caches: exit code $code $(head -c 300 err.txt)"
[ -p "$cache/pipe.kqcache" ] || fail "the pruning removed a pipe"
printf 'x' >"$cache/old.kqcache.tmp4242-0"
touch -d '3 hours ago' "$cache/old.kqcache.tmp4242-0"
printf 'x' >"$cache/new.kqcache.tmp4242-0"
cp big.txt limit.txt  # a list no cache was made of yet
(
  ulimit -f 1
  "$kq" grep '????????' --dict limit.txt >/dev/null 2>err.txt
  echo "exit $?" >code.txt
) 2>/dev/null
[ "$(cat code.txt)" = "exit 0" ] ||
  fail "grep at the file-size limit: $(cat code.txt) $(head -c 300 err.txt)"
left=$(ls "$cache" | grep tmp | grep -v '^old\.\|^new\.')
[ -z "$left" ] || fail "a cache write left $left"
printf 'HAUS\nLAUS\n' >fresh2.txt
"$kq" grep '?AUS' --dict fresh2.txt >/dev/null 2>&1
[ ! -e "$cache/old.kqcache.tmp4242-0" ] || fail "a stale temporary cache file stays"
[ -e "$cache/new.kqcache.tmp4242-0" ] || fail "a fresh temporary cache file was removed"

# --- model, walk and parameter files: FILE line N and what is wrong; byte-order marks read ---
printf '51 10\n' >wide.ktd
case_ "model 51 wide" 1 "wide.ktd line 1: the size must be two numbers from 1 to 50" model show wide.ktd
printf '\xEF\xBB\xBF3 1\nABC\n' >bom.ktd
"$kq" model show bom.ktd >out.txt 2>err.txt || fail "model with a BOM: $(head -c 300 err.txt)"
printf '6\x1b[31mRED\t// v\n' >esc.par
case_ "parameter file of version 6, with an escape" 1 \
  'esc.par line 1: the version must be a number from 1 to 5, not "6\x1B[31mRED' \
  fill "$data/model3.ktd" --dict "$data/mid_143.dic" --par esc.par
grep -q $'\x1b' err.txt && fail "a raw escape byte reached the terminal"
printf '\xEF\xBB\xBF4\t// v\n5\n60\n999\n3\n1\n0\n199\n' >bom.par
"$kq" fill "$data/model3.ktd" --dict "$data/mid_143.dic" --par bom.par --seed 1 --quiet \
  >out.txt 2>err.txt || fail "parameter file with a BOM: $(head -c 300 err.txt)"
printf '0 0 0 0 0\nxyz\n1 1 0 0 0\n-1 -1 0 0\n' >bad.vej
case_ "walk with a line that is no stop" 1 \
  'bad.vej line 2: a stop must be the numbers x y dir rc type, not "xyz"' \
  fill "$data/model3.ktd" --dict "$data/mid_143.dic" --walk bad.vej
printf '[Skabelon]\r\nModel=wide.ktd\r\nTrie=%s/mid_143.dic\r\nVej=%s/model1.vej\r\nParametre=%s/Default.par\r\n' \
  "$data" "$data" "$data" >w.skb
case_ "template with a model 51 wide" 1 "Model=wide.ktd: " generate w.skb -o gen
grep -q "Merkwürdige" err.txt && fail "template with a model 51 wide: the bare warning"

# --- a grid that provably has no fill says where ---
printf '3 3\n\xdb\xdb\xdb\n\xdbJ\xdb\n\xdb\xdb\xdb\n' >nofill.ktd
case_ "fill a grid without fill" 1 "no fill exists: no combination of words fits the slots crossing (0,1)" \
  fill nofill.ktd --dict "$data/mid_143.dic" --with-letters

# --- empty, UTF-16 and NUL-holding lists are named, dropped lines counted ---
: >e.txt
printf '\xff\xfeH\0A\0U\0S\0\n\0' >u.txt
printf 'HAUS\nMA\0US\n  LAUS\n' >n.txt
case_ "grep in an empty list" 1 "e.txt holds no words" grep '????' --dict e.txt
case_ "grep in a UTF-16 list" 1 "u.txt holds no words (UTF-16?" grep '????' --dict u.txt
case_ "grep in a list with NUL bytes" 0 "n.txt: 2 line(s) not read as words" grep '????' --dict n.txt
case_ "fill with an empty list" 1 "e.txt holds no words" fill nofill.ktd --dict e.txt

exit $((failures > 0))

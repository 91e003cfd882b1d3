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

exit $((failures > 0))

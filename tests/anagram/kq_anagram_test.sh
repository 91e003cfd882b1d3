#!/usr/bin/env bash
# kq anagram end to end: result file bytes, terminal text, the search forms and exit codes.
# usage: kq_anagram_test.sh KQ FIXTURES
set -u
kq=$1
fixtures=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
# The dictionary caches kq makes go with the test's folder, not into the user's.
export XDG_CACHE_HOME=$dir/.cache
failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}
words=$fixtures/words.txt

# The standard search: cp1252 with CR LF in the file, UTF-8 on the terminal.
out=$("$kq" anagram 'rüt' --dict "$words")
check "terminal text" "TÜR" "$out"
check "file bytes" "$(printf 'T\xdcR\r\n' | od -An -c)" "$(od -An -c anagram.txt)"

# Several arguments make one text; lines in search order.
out=$("$kq" anagram regal rot --dict "$words")
check "two-word lines" "$(printf 'LAGER ROT\nLAGER TOR\nREGAL ROT\nREGAL TOR')" "$out"

# Given words start every line; given words the text cannot hold leave the file alone.
out=$("$kq" anagram regalrot --with rot --dict "$words")
check "given words" "$(printf 'ROT LAGER\nROT REGAL')" "$out"
"$kq" anagram regal --with haus --dict "$words" >/dev/null 2>err.txt
check "given words that do not fit: exit code" 1 $?
check "file left alone" "$(printf 'ROT LAGER\r\nROT REGAL\r\n' | od -An -c)" "$(od -An -c anagram.txt)"
grep -q "^Anagramm-Fehler: " err.txt || { echo "FAIL no Anagramm-Fehler message"; failures=$((failures + 1)); }

# The verb list of the current folder; a list file.
printf 'TOR\r\n' > verbs.txt
out=$("$kq" anagram regalrot --verbs --dict "$words")
check "verbs.txt of the current folder" "$(printf 'TOR LAGER\nTOR REGAL')" "$out"
printf 'LAGER\n' > list.txt
out=$("$kq" anagram regalrot --list list.txt --dict "$words")
check "list file" "$(printf 'LAGER ROT\nLAGER TOR')" "$out"

# Nothing found: the no-result text, without a line end in the file, and exit code 1.
out=$("$kq" anagram regalx --dict "$words")
check "no result: exit code" 1 $?
check "no result" "Kann zu dem oder den gewählten Wörtern keine Anagramme finden" "$out"

# A character outside the alphabet is an error, not a letter that no word has.
"$kq" anagram re-gal --dict "$words" >/dev/null 2>err.txt
check "no letter: exit code" 2 $?
grep -q "^kq: in the text: '-' is no letter of language 2" err.txt ||
  { echo "FAIL no message for the hyphen"; failures=$((failures + 1)); }

# Usage errors.
"$kq" anagram >/dev/null 2>&1
check "missing text: exit code" 2 $?
"$kq" anagram regal --verbs --list list.txt --dict "$words" >/dev/null 2>&1
check "two forms: exit code" 2 $?
"$kq" anagram regal --min x --dict "$words" >/dev/null 2>&1
check "bad number: exit code" 2 $?

exit $((failures > 0))

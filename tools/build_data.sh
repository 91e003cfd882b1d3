#!/usr/bin/env bash
# Rebuilds the bundled data under data/ from Debian's word-list packages.
#
#   tools/build_data.sh [lists|dicts|models|all]     (default: all)
#
#   lists   installs the packages and writes the plain lists into build-data/lists/, plus
#           data/verbs.txt and data/anaword.txt
#   dicts   converts the plain lists into the coded dictionaries data/*.dic with kq
#   models  writes the models, walks, parameter files and templates (needs kq walk build);
#           each built walk then gets check stops for the words it does not visit
#   clues   writes the clue databases, clueable lists and their coded dictionaries into
#           data/clues/ from the thesaurus and Hunspell packages (needs the lists step's lists)
#
# Uses the kq program of build-data/ (built here when missing). Every step is deterministic:
# the same package versions give byte-identical files.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
step=${1:-all}
work=$root/build-data
lists=$work/lists
kq=$work/builder/cli/kq
packages=(wngerman wdanish mythes-de)
clue_packages=(hunspell mythes-de mythes-da mythes-sv mythes-no mythes-es mythes-en-us mythes-is
               hunspell-de-de hunspell-da hunspell-sv hunspell-no hunspell-es hunspell-en-us
               hunspell-is wswedish wnorwegian wspanish wamerican)

install_packages() {
  local missing=()
  local packages=("$@")
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$p")
  done
  if ((${#missing[@]})); then
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
  for p in "${packages[@]}"; do
    echo "using $p $(dpkg-query -W -f='${Version}' "$p")" >&2
  done
}

build_kq() {
  if [ ! -x "$kq" ]; then
    cmake -S "$root" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKQ_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build "$work" --target kq -j2 >/dev/null
}

make_lists() {
  install_packages "${packages[@]}"
  mkdir -p "$lists"
  python3 tools/wordlists.py german "$lists"
  python3 tools/wordlists.py danish "$lists"
  python3 tools/wordlists.py verbs data/verbs.txt
  python3 tools/wordlists.py anawords data/anaword.txt
}

# Language numbers of the builder: 2 German, 0 Danish.
make_dicts() {
  build_kq
  for name in Grosse mid_143 mid_135 Kleine Mini Umlaud; do
    "$kq" dict convert "$lists/$name.txt" "data/$name.dic" --lang 2 --seed 1
  done
  "$kq" dict convert "$lists/dksort.txt" data/dksort.dic --lang 0 --seed 1
}

make_models() {
  build_kq
  python3 tools/make_models.py data
  for n in 1 2 3 4 5 6; do
    "$kq" walk build "data/model$n.ktd" -o "data/model$n.vej"
  done
  python3 tools/make_models.py --complete-walks data
}

# Clue databases, clueable lists and their templates (model 4's grid). German and Danish keep a
# stem table for the words of their bundled lists; the other languages for their word-list
# package. Language numbers: 2 German, 0 Danish, 3 Swedish, 4 Norwegian, 9 Spanish, 10 English,
# 5 Icelandic.
make_clues() {
  install_packages "${clue_packages[@]}"
  build_kq
  python3 tools/clue_data.py de data/clues --lists "$lists/Grosse.txt"
  python3 tools/clue_data.py da data/clues --lists "$lists/dksort.txt"
  for lang in sv no es en is; do
    python3 tools/clue_data.py "$lang" data/clues
  done
  # Spanish and Icelandic have too few clueable two-letter words for model 4 (7 and 2 for its 23
  # two-letter slots): their clueable lists get no coded dictionary and no template.
  for spec in de:2 da:0 sv:3 no:4 en:10; do
    local lang=${spec%%:*} number=${spec##*:}
    "$kq" dict convert "data/clues/$lang-clueable.txt" "data/clues/$lang-clueable.dic" \
      --lang "$number" --seed 1
    printf '[Skabelon]\r\nModel=..\\model4.ktd\r\nSprog=%s\r\nTrie=%s-clueable.dic\r\nVej=..\\model4.vej\r\nParametre=..\\Default.par\r\nDestDir=Rohraetsel\r\n' \
      "$number" "$lang" >"data/clues/model4-$lang.skb"
  done
}

case $step in
  lists) make_lists ;;
  dicts) make_dicts ;;
  models) make_models ;;
  clues) make_clues ;;
  all) make_lists; make_dicts; make_models; make_clues ;;
  *) echo "usage: tools/build_data.sh [lists|dicts|models|clues|all]" >&2; exit 2 ;;
esac

#!/usr/bin/env python3
"""Builds the bundled plain word lists (cp1252, CRLF) from Debian's word-list packages.

Every list is a pure function of the installed package files: no randomness, no network, no
dependence on the locale or on Python's hash seed. Run by tools/build_data.sh; see
data/README.md for the selection rules.

  wordlists.py german   OUTDIR   the six German lists (Grosse ... Umlaud) as OUTDIR/<name>.txt
  wordlists.py danish   OUTDIR   OUTDIR/dksort.txt
  wordlists.py verbs    OUT      German infinitives for the anagram verb search
  wordlists.py anawords OUT      German nouns for the anagram list search
  wordlists.py german-full OUT   every German word in crossword spelling (355,393 words), sorted,
                                 one per line (UTF-8, LF): the full list the benchmarks load
"""

import hashlib
import os
import re
import sys

NGERMAN = "/usr/share/dict/ngerman"
DANISH = "/usr/share/dict/danish"
THESAURUS = "/usr/share/mythes/th_de_DE_v2.dat"

MIN_LEN, MAX_LEN = 2, 25
# Words up to this length go into every German list whole: short slots are the hard part of
# a fill, and Debian's list has few of them.
KEEP_ALL_UP_TO = 4

# Target sizes of the German lists, largest first; every smaller list is a subset of the larger.
GERMAN_SIZES = [("Grosse", 200000), ("mid_143", 143000), ("mid_135", 135000),
                ("Kleine", 50000), ("Mini", 15000)]
# The umlaut list keeps Ä Ö Ü ß and takes the words of this list.
UMLAUT_LIKE = "Kleine"
DANISH_SIZE = 100000

# The anagram word lists are loaded into 1999 entries and 20000 bytes (words plus terminators);
# the 1999th entry already counts as too many, so both limits stay strictly below.
LIST_MAX_LINES = 1998
LIST_MAX_BYTES = 19999

GERMAN_WORD = re.compile(r"[A-Za-zÄÖÜäöüß]+")
DANISH_WORD = re.compile(r"[A-Za-zÆØÅæøå]+")
# Endings tried, longest first, to find the thesaurus head word behind an inflected form.
ENDINGS = ["sten", "test", "ten", "tes", "ter", "tem", "est", "ern", "en", "es", "er", "em",
           "et", "st", "te", "e", "n", "s", "t", ""]


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n") for line in f]


def crossword_form(word):
    """Upper case with the crossword spelling of the umlauts and ß."""
    return (word.upper().replace("Ä", "AE").replace("Ö", "OE").replace("Ü", "UE")
            .replace("ß", "SS"))


def umlaut_form(word):
    # str.upper() turns ß into SS; the umlaut list keeps ß as a letter of its own.
    return "".join("ß" if c == "ß" else c.upper() for c in word)


def stable_key(word):
    """A tie-breaker that looks random but is the same on every machine and run."""
    return hashlib.sha1(word.encode("utf-8")).hexdigest()


def thesaurus_senses():
    """Head word (lower case) -> number of senses in the German thesaurus."""
    senses = {}
    head = re.compile(r"^([^|\-][^|]*)\|(\d+)$")
    for line in read_lines(THESAURUS)[1:]:
        m = head.match(line)
        if m and GERMAN_WORD.fullmatch(m.group(1)):
            key = m.group(1).lower()
            senses[key] = max(senses.get(key, 0), int(m.group(2)))
    return senses


def commonness(word, senses):
    """Senses of the word, or of the head word an ending-stripped form of it leads to."""
    low = word.lower()
    best = 0
    for ending in ENDINGS:
        if ending and (not low.endswith(ending) or len(low) - len(ending) < 2):
            continue
        stem = low[: len(low) - len(ending)]
        for candidate in (stem, stem + "en", stem + "n", stem + "e"):
            best = max(best, senses.get(candidate, 0))
    return best


def rank_by_length(entries):
    """entries: form -> score. Per length, forms ordered by score (high first), then stably."""
    by_len = {}
    for form, score in entries.items():
        by_len.setdefault(len(form), []).append((-score, stable_key(form), form))
    return {n: [f for _, _, f in sorted(v)] for n, v in by_len.items()}


def quotas(ranked, size):
    """Words per length for a list of about `size` words: short lengths whole, the rest in
    proportion to the full list. Monotone in size, so smaller lists nest in larger ones."""
    short = sum(len(v) for n, v in ranked.items() if n <= KEEP_ALL_UP_TO)
    long_total = sum(len(v) for n, v in ranked.items() if n > KEEP_ALL_UP_TO)
    room = max(0, size - short)
    out = {}
    for n, v in ranked.items():
        out[n] = len(v) if n <= KEEP_ALL_UP_TO else min(len(v), room * len(v) // long_total)
    return out


def select(ranked, size):
    q = quotas(ranked, size)
    return sorted(w for n, v in ranked.items() for w in v[: q[n]])


def write_list(path, words):
    data = "".join(w + "\r\n" for w in words).encode("cp1252")
    with open(path, "wb") as f:
        f.write(data)


def german_entries(convert, senses):
    entries = {}
    for word in read_lines(NGERMAN):
        if not GERMAN_WORD.fullmatch(word):
            continue  # foreign accents, apostrophes, hyphens
        form = convert(word)
        if MIN_LEN <= len(form) <= MAX_LEN:
            entries[form] = max(entries.get(form, 0), commonness(word, senses))
    return entries


def build_german(outdir):
    senses = thesaurus_senses()
    ranked = rank_by_length(german_entries(crossword_form, senses))
    chosen = {}
    for name, size in GERMAN_SIZES:
        chosen[name] = select(ranked, size)
        write_list(os.path.join(outdir, name + ".txt"), chosen[name])
    # The umlaut list: the same words as its model list, spelt with Ä Ö Ü ß where the source
    # has them.
    keep = set(chosen[UMLAUT_LIKE])
    umlaut = set()
    for word in read_lines(NGERMAN):
        if GERMAN_WORD.fullmatch(word) and crossword_form(word) in keep:
            form = umlaut_form(word)
            if MIN_LEN <= len(form) <= MAX_LEN:
                umlaut.add(form)
    write_list(os.path.join(outdir, "Umlaud.txt"), sorted(umlaut))


def build_danish(outdir):
    entries = {}
    for word in read_lines(DANISH):
        if DANISH_WORD.fullmatch(word) and MIN_LEN <= len(word) <= MAX_LEN:
            entries[word.upper()] = 0
    write_list(os.path.join(outdir, "dksort.txt"), select(rank_by_length(entries), DANISH_SIZE))


def fit_list(candidates):
    """Takes candidates in order while the anagram list limits allow."""
    out, used = [], 0
    for w in candidates:
        if len(out) == LIST_MAX_LINES:
            break
        if used + len(w) + 1 > LIST_MAX_BYTES:
            continue
        out.append(w)
        used += len(w) + 1
    return out


def build_verbs(out):
    """Infinitives: lower-case thesaurus head words ending in -en/-ern/-eln whose third-person
    form (stem + t) is in the word list, most senses first."""
    words = set(read_lines(NGERMAN))
    senses = thesaurus_senses()
    verbs = []
    for head, n in senses.items():
        if head not in words or not head.endswith("n") or len(head) < 4:
            continue
        stem = head[:-2] if head.endswith("en") else head[:-1]
        if not (head.endswith("en") or head.endswith("ern") or head.endswith("eln")):
            continue
        if stem + "t" in words:
            verbs.append((-n, crossword_form(head)))
    seen, ordered = set(), []
    for _, v in sorted(verbs):
        if v not in seen:
            seen.add(v)
            ordered.append(v)
    write_list(out, fit_list(ordered))


def build_anawords(out):
    """Nouns and names of 3 to 10 letters: thesaurus head words that the word list holds only
    capitalised, most senses first."""
    words = set(read_lines(NGERMAN))
    ranked = []
    for head, n in thesaurus_senses().items():
        noun = head[:1].upper() + head[1:]
        if noun in words and head not in words and 3 <= len(crossword_form(noun)) <= 10:
            ranked.append((-n, crossword_form(noun)))
    seen, ordered = set(), []
    for _, w in sorted(ranked):
        if w not in seen:
            seen.add(w)
            ordered.append(w)
    write_list(out, fit_list(ordered))


def build_german_full(out):
    """Steps 1 and 2 of the German selection rule (data/README.md) and nothing else."""
    words = sorted(german_entries(crossword_form, {}))
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(w + "\n" for w in words))


def main(argv):
    builders = {"german": build_german, "danish": build_danish, "verbs": build_verbs,
                "anawords": build_anawords, "german-full": build_german_full}
    if len(argv) != 3 or argv[1] not in builders:
        sys.stderr.write(__doc__)
        return 2
    builders[argv[1]](argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

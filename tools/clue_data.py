#!/usr/bin/env python3
"""Builds the clue databases and clueable word lists from Debian's thesaurus and Hunspell packages.

Every output is a pure function of the installed package files (no randomness, no network, no
dependence on the locale or on Python's hash seed). Run by tools/build_data.sh; data/README.md
describes the rules and the file format.

  clue_data.py LANG OUTDIR [--stems FILE] [--lists FILE...]

LANG is de, da, sv, no, es, en or is. Writes OUTDIR/LANG.kqclues (the clue database with its stem
table) and OUTDIR/LANG-clueable.txt (the words with a clue of their own form, UTF-8, one a line).
The stem table comes from `hunspell -s` over the language's word list; --stems FILE reads a saved
run of it instead (one "word stem" pair a line, as hunspell writes them). --lists names the bundled
plain word lists (cp1252, one word a line): the stem table then covers their words only.
"""

import hashlib
import os
import re
import subprocess
import sys
import unicodedata

MYTHES = "/usr/share/mythes"
HUNSPELL = "/usr/share/hunspell"

# language: (number, thesaurus, hunspell dictionary, word list for the stem table or None)
LANGUAGES = {
    "de": (2, "th_de_DE_v2.dat", "de_DE", "/usr/share/dict/ngerman"),
    "da": (0, "th_da_DK.dat", "da_DK", "/usr/share/dict/danish"),
    "sv": (3, "th_sv_SE_v2.dat", "sv_SE", "/usr/share/dict/swedish"),
    "no": (4, "th_nb_NO_v2.dat", "nb_NO", "/usr/share/dict/bokmaal"),
    "es": (9, "th_es_ES_v2.dat", "es_ES", "/usr/share/dict/spanish"),
    "en": (10, "th_en_US_v2.dat", "en_US", "/usr/share/dict/american-english"),
    "is": (5, "th_is_IS_v2.dat", "is_IS", None),
}

MIN_LEN, MAX_LEN = 2, 25
# A clue must fit a clue cell: at most this many characters.
MAX_CLUE = 20
# Clues kept per word, best first; fewer for clues inflected from a base form's.
MAX_CLUES = 6
MAX_INFLECTED_CLUES = 3
# Shortest base form whose letters inside a clue count as a shared stem.
STEM_LEN = 4
SOLUTION_MIN, SOLUTION_MAX, SOLUTION_COUNT = 5, 12, 1500

# Clue classes, best first; the digit before each clue in the database is 2 * class + (1 when
# the clue has more than one word).
PLAIN, MARKED, BROADER = 0, 1, 2
# Markers (lower case) that make a term a broader, narrower or merely related term.
BROADER_MARKS = {"oberbegriff", "unterbegriff", "generic term", "similar term", "related term",
                 "underbegreb", "overbegreb", "yfirheiti", "undirheiti"}
# Markers of opposites: never a clue.
OPPOSITE_MARKS = {"antonym", "andheiti", "gegenteil", "gegensatz"}
# Markers that say nothing about usage (main form, word class, gender).
NEUTRAL_MARKS = {"hauptform", "noun", "adj", "verb", "adv", "m.", "f.", "n.", "adj.", "tr.",
                 "intr.", "prnl.", "loc.", "hk.", "kvk.", "kk.", "sb."}


def _table(extra):
    table = {chr(c): chr(c) for c in range(ord("A"), ord("Z") + 1)}
    for chars, target in [("ÈÉÊË", "E"), ("ÙÚÛ", "U"), ("Ý", "Y")]:
        for ch in chars:
            table[ch] = target
    for chars, target in extra:
        for ch in chars:
            table[ch] = target
    return table


# Crossword spelling per language: each upper-case character to the letters it is written as
# (the alphabets' input tables; German writes its umlauts and ß as two letters).
FOLD = {
    "de": _table([("Ä", "AE"), ("Ö", "OE"), ("Ü", "UE"), ("ß", "SS")]),
    "da": _table([("Ü", "U"), ("Æ", "Æ"), ("ÒÓÔÕÖØ", "Ø"), ("ÀÁÂÃÄÅ", "Å")]),
    "no": _table([("Ü", "U"), ("Æ", "Æ"), ("ÒÓÔÕÖØ", "Ø"), ("ÀÁÂÃÄÅ", "Å")]),
    "sv": _table([("Ü", "U"), ("ÄÆ", "Ä"), ("ÒÓÔÕÖØ", "Ö"), ("ÀÁÂÃÅ", "Å")]),
    "es": _table([("Ü", "U"), ("ÀÁÂÃÄ", "A"), ("ÌÍÎÏ", "I"), ("ÓÔÕÖ", "O"), ("ß", "Y"),
                  ("Ñ", "Ñ")]),
    "en": _table([("Ü", "U")]),
    "is": dict({chr(c): chr(c) for c in range(ord("A"), ord("Z") + 1) if chr(c) not in "CQWZ"},
               **{ch: ch for ch in "ÁÐÞÉÓÆÖÚÝÍ"}),
}


def fold(lang, text):
    """The crossword spelling of a word, or None when it has a character that is no letter."""
    table = FOLD[lang]
    out = []
    for ch in text.upper():
        mapped = table.get(ch)
        if mapped is None:
            return None
        out.append(mapped)
    return "".join(out)


def fold_tokens(lang, text):
    """The letter runs of a text in crossword spelling (for the stem test)."""
    tokens = []
    for part in re.split(r"[^\w]+", text):
        if part:
            folded = fold(lang, part)
            tokens.append(folded if folded is not None else part.upper())
    return tokens


# Endings taken off a stem before its first letters are compared (HEBEN and Hebung share HEB).
ENDINGS = ["UNGEN", "UNG", "ERN", "ELN", "EN", "ER", "ES", "EM", "ST", "TE", "E", "N", "S", "T"]
MIN_ROOT = 3


def root(stem):
    for ending in ENDINGS:
        if stem.endswith(ending) and len(stem) - len(ending) >= MIN_ROOT:
            return stem[:-len(ending)]
    return stem


def without_umlaut_e(word):
    """AE, OE, UE read as A, O, U, so that GRAEBEN and GRABEN compare equal."""
    return re.sub(r"(?<=[AOU])E", "", word)


def prefix_shared(stem, token):
    r = root(stem)
    n = min(STEM_LEN, len(r))
    return token[:n] == r[:n]


def shares_stem(stems, clue_tokens):
    """A clue shares a stem with a word when one of its words starts with the first four letters
    of a stem's root (all of a shorter root; also with AE, OE, UE read as A, O, U), ends with a
    stem of three letters or more, holds a stem of four letters or more, or is held by one."""
    for stem in stems:
        plain = without_umlaut_e(stem)
        for token in clue_tokens:
            if prefix_shared(stem, token) or prefix_shared(plain, without_umlaut_e(token)):
                return True
            if len(stem) >= MIN_ROOT and token.endswith(stem):
                return True
            if len(stem) >= STEM_LEN and stem in token:
                return True
            if len(token) >= STEM_LEN and token in stem:
                return True
    return False


def read_thesaurus(path):
    with open(path, "rb") as f:
        data = f.read()
    first, _, rest = data.partition(b"\n")
    encoding = first.decode("ascii").strip().lower().replace("iso8859", "iso-8859")
    lines = rest.decode(encoding).split("\n")
    i = 0
    while i < len(lines):
        head, _, count = lines[i].partition("|")
        i += 1
        try:
            n = int(count)
        except ValueError:
            continue
        meanings = []
        for line in lines[i:i + n]:
            meanings.append(line.split("|")[1:])
        i += n
        yield head, meanings


MARK = re.compile(r"\s*\(([^()]*)\)\s*$")


def clean_term(term):
    """(text, class) of a thesaurus term fit for a clue cell, or None."""
    term = unicodedata.normalize("NFC", term.strip())
    marks = []
    while True:
        m = MARK.search(term)
        if not m:
            break
        marks += [x.strip().lower() for x in m.group(1).split(",")]
        term = term[:m.start()].strip()
    # A leading reflexive or object marker reads as part of the clue: "(sich) ärgern".
    m = re.match(r"^\((sich|sig|sig selv|se)\)\s+", term)
    if m:
        term = m.group(1) + " " + term[m.end():]
    if not term or "(" in term or ")" in term or "..." in term or "…" in term:
        return None
    if any(mark in OPPOSITE_MARKS for mark in marks):
        return None
    if len(term) > MAX_CLUE or not any(ch.isalpha() for ch in term):
        return None
    kind = PLAIN
    if any(mark in BROADER_MARKS for mark in marks):
        kind = BROADER
    elif any(mark not in NEUTRAL_MARKS for mark in marks):
        kind = MARKED
    return term, kind


def sha(text):
    return hashlib.sha1(text.encode("utf-8")).hexdigest()


def build_clues(lang, thesaurus):
    """key -> sorted list of (rank, text) of the key's own clues."""
    raw = {}
    for head, meanings in read_thesaurus(thesaurus):
        key = fold(lang, unicodedata.normalize("NFC", head.strip()))
        if key is None or not MIN_LEN <= len(key) <= MAX_LEN:
            continue
        entry = raw.setdefault(key, {})
        for terms in meanings:
            cleaned_terms = [clean_term(term) for term in terms]
            # A sense in which the word itself is marked (figurative, colloquial, a broader term)
            # gives clues no better than that mark.
            sense_kind = PLAIN
            for cleaned in cleaned_terms:
                if cleaned and "".join(fold_tokens(lang, cleaned[0])) == key:
                    sense_kind = max(sense_kind, cleaned[1])
            for cleaned in cleaned_terms:
                if cleaned is None:
                    continue
                text, kind = cleaned
                kind = max(kind, sense_kind)
                tokens = fold_tokens(lang, text)
                if "".join(tokens) == key or shares_stem([key], tokens):
                    continue
                rank = 2 * kind + (1 if " " in text else 0)
                folded = " ".join(tokens)
                old = entry.get(folded)
                if old is None or (rank, len(text), text) < old:
                    entry[folded] = (rank, len(text), text)
    clues = {}
    for key, entry in raw.items():
        best = sorted(entry.values(), key=lambda r: (r[0], r[1], sha(r[2])))[:MAX_CLUES]
        if best:
            clues[key] = [(r[0], r[2]) for r in best]
    return clues


def read_words(lang, path):
    """The word list's entries as (source spelling, crossword spelling)."""
    words = []
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("latin-1")  # the Swedish and Norwegian lists
    for line in text.split("\n"):
        word = unicodedata.normalize("NFC", line.strip())
        key = fold(lang, word) if word else None
        if key and MIN_LEN <= len(key) <= MAX_LEN:
            words.append((word, key))
    return words


def hunspell_stems(dictionary, words):
    """word -> set of stems, by `hunspell -s` (stems in the dictionary's own spelling)."""
    proc = subprocess.run(["hunspell", "-s", "-i", "utf-8", "-d",
                           os.path.join(HUNSPELL, dictionary)],
                          input="\n".join(words) + "\n", capture_output=True, text=True,
                          encoding="utf-8", check=True)
    return parse_stems(proc.stdout)


def parse_stems(text):
    stems = {}
    for line in text.split("\n"):
        parts = line.split()
        if len(parts) == 2:
            stems.setdefault(parts[0], set()).add(parts[1])
    return stems


def short_base(word, base):
    """A base form written as the number of letters it shares with the start of the word and
    the rest: HAEUSER, HAUS -> 2US."""
    n = 0
    while n < min(len(word), len(base)) and word[n] == base[n]:
        n += 1
    return "%d%s" % (n, base[n:])


def read_lists(paths):
    words = set()
    for path in paths:
        with open(path, encoding="cp1252") as f:
            words.update(line.strip() for line in f if line.strip())
    return words


def source_tail(text, lang, folded_tail):
    """The end of text whose crossword spelling is folded_tail, or None."""
    for k in range(0, min(len(text), len(folded_tail)) + 1):
        tail = text[len(text) - k:]
        if fold(lang, tail) == folded_tail:
            return tail
    return None


def inflect_clues(lang, dictionary, words, known, clues, bases):
    """key -> [(rank, clue)]: for each inflected word of the lists that has no clue of its own,
    the one-word clues of its base forms with the base's ending replaced by the word's (HEBST,
    base HEBEN, clue "hieven" -> "hievst"), kept where Hunspell knows the result as a word."""
    source = {}
    for word, key in words:
        if key in known and key not in clues and key in bases:
            source.setdefault(key, word)
    candidates = {}  # key -> [(rank, text)]
    for key, word in source.items():
        for base in sorted(bases[key]):
            n = 0
            while n < min(len(key), len(base)) and key[n] == base[n]:
                n += 1
            word_tail, base_tail = key[n:], base[n:]
            if n < 2 or len(base_tail) > 3 or len(word_tail) > 4:
                continue
            new_tail = source_tail(word, lang, word_tail)
            if new_tail is None or (new_tail and not new_tail.islower()):
                continue
            for rank, text in clues[base]:
                if " " in text or "-" in text:
                    continue
                old_tail = source_tail(text, lang, base_tail)
                if old_tail is None or len(text) == len(old_tail):
                    continue
                inflected = text[:len(text) - len(old_tail)] + new_tail
                if inflected != text and len(inflected) <= MAX_CLUE:
                    candidates.setdefault(key, []).append((rank, inflected))
    texts = sorted({t for v in candidates.values() for _, t in v})
    known_words = hunspell_known(dictionary, texts)
    result = {}
    for key, found in candidates.items():
        stems = [key] + sorted(bases[key])
        kept = {}
        for rank, text in found:
            tokens = fold_tokens(lang, text)
            if text in known_words and not shares_stem(stems, tokens):
                folded = " ".join(tokens)
                if folded not in kept or (rank, len(text)) < kept[folded][:2]:
                    kept[folded] = (rank, len(text), text)
        best = sorted(kept.values(), key=lambda r: (r[0], r[1], sha(r[2])))[:MAX_INFLECTED_CLUES]
        if best:
            result[key] = [(r[0], r[2]) for r in best]
    return result


def hunspell_known(dictionary, texts):
    """The texts Hunspell's dictionary takes as correctly spelt words."""
    proc = subprocess.run(["hunspell", "-G", "-i", "utf-8", "-d",
                           os.path.join(HUNSPELL, dictionary)],
                          input="\n".join(texts) + "\n", capture_output=True, text=True,
                          encoding="utf-8", check=True)
    return set(proc.stdout.split())


def write_database(path, lang, clues, bases, known, solution):
    keys = sorted(set(clues) | set(bases) | known)
    body = []
    for key in keys:
        fields = [key]
        fields += [">" + short_base(key, base) for base in sorted(bases.get(key, ()))]
        fields += ["%d%s" % (rank, text) for rank, text in clues.get(key, ())]
        body.append("\t".join(fields) + "\n")
    body_bytes = "".join(body).encode("utf-8")
    solution_line = ("\t".join(solution) + "\n").encode("utf-8")
    header = "KQCLUES\t1\t%d\t%d\t%d\n" % (LANGUAGES[lang][0], len(body), len(body_bytes))
    with open(path, "wb") as f:
        f.write(header.encode("ascii") + solution_line + body_bytes)


def main(argv):
    if len(argv) < 3 or argv[1] not in LANGUAGES:
        print(__doc__, file=sys.stderr)
        return 2
    lang, outdir = argv[1], argv[2]
    stems_file = argv[argv.index("--stems") + 1] if "--stems" in argv else None
    lists = None
    if "--lists" in argv:
        lists = read_lists([a for a in argv[argv.index("--lists") + 1:] if not a.startswith("--")])
    _, thesaurus, dictionary, word_list = LANGUAGES[lang]
    clues = build_clues(lang, os.path.join(MYTHES, thesaurus))

    bases = {}
    known = set()   # words the stem table covers
    listed = set()  # every word of the language's word list
    if word_list:
        words = read_words(lang, word_list)
        if stems_file:
            with open(stems_file, encoding="utf-8") as f:
                stems = parse_stems(f.read())
        else:
            stems = hunspell_stems(dictionary, [w for w, _ in words])
        for word, key in words:
            listed.add(key)
            if lists is not None and key not in lists:
                continue
            known.add(key)
            for stem in stems.get(word, ()):
                base = fold(lang, stem)
                if base and base != key and base in clues:
                    bases.setdefault(key, set()).add(base)

    # Inflected words without a clue of their own take their base forms' one-word clues inflected
    # like the word (the same ending in place of the base's), where Hunspell knows the result.
    inflected = {}
    if word_list:
        inflected = inflect_clues(lang, dictionary, words, known, clues, bases)
    own = dict(clues)
    for key, extra in inflected.items():
        own[key] = extra

    # Clues of words that no word list holds and that are no base form of one stay out: the
    # puzzles of the bundled lists never ask for them.
    if listed:
        wanted = listed | {b for v in bases.values() for b in v}
        own = {k: v for k, v in own.items() if k in wanted}

    clues = {k: v for k, v in clues.items() if k in own}
    # Solution words: words of 5 to 12 letters with the most plain one-word clues.
    plain = [(sum(1 for r, _ in v if r == 0), k) for k, v in clues.items()
             if SOLUTION_MIN <= len(k) <= SOLUTION_MAX and (not listed or k in listed)]
    plain.sort(key=lambda p: (-p[0], sha(p[1])))
    solution = sorted(k for _, k in plain[:SOLUTION_COUNT])

    os.makedirs(outdir, exist_ok=True)
    # Words without clues or base forms get a line of their own only for bundled lists (so that
    # the programs need no Hunspell dictionary for them); a whole word-list package would make
    # the file many times larger.
    covered = known if lists is not None else set()
    write_database(os.path.join(outdir, lang + ".kqclues"), lang, own, bases, covered, solution)
    # The clueable list: words of the word list (every thesaurus word where there is no list)
    # that have a clue of their own form.
    clueable = sorted(k for k in clues if not listed or k in listed)
    with open(os.path.join(outdir, lang + "-clueable.txt"), "w", encoding="utf-8") as f:
        f.write("".join(k + "\n" for k in clueable))
    print("%s: %d words with thesaurus clues, %d with inflected clues, %d clueable, "
          "%d with base forms, %d known words" %
          (lang, len(clues), len(inflected), len(clueable), len(bases), len(known)),
          file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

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
  wordlists.py LANGUAGE OUTDIR   LANGUAGE = swedish, norwegian, spanish, english or icelandic:
                                 OUTDIR/<name>.txt (scored list, WORT;SCORE) and
                                 OUTDIR/<name>.report.txt (words kept and dropped, by reason)
  wordlists.py scores OUTDIR     the German and Danish scored lists: OUTDIR/<name>.scores.txt
                                 for every German list and dksort
  wordlists.py templates DATADIR model 4's template for every language but German (German has
                                 model4.skb)

A scored list is a plain list whose lines read WORT;SCORE (0 to 100). The scored list shipped
beside a coded dictionary NAME.dic is NAME.scores.txt; it names only the words whose score is
not the default (DEFAULT_SCORE), which is what a word without a score gets.
"""

import hashlib
import subprocess
import unicodedata
import os
import re
import sys

NGERMAN = "/usr/share/dict/ngerman"
DANISH = "/usr/share/dict/danish"
THESAURUS = "/usr/share/mythes/th_de_DE_v2.dat"
DANISH_THESAURUS = "/usr/share/mythes/th_da_DK.dat"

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


# ---- Lists of the other alphabets ---------------------------------------------------------------

# What a word without a score gets; the scored lists beside the coded dictionaries name only the
# words whose score differs from it.
DEFAULT_SCORE = 50
# A word the thesaurus knows scores 50 + SENSE_POINTS per sense, at most 100; a word it does not
# know scores by how the source spells it: lower case DEFAULT_SCORE, only capitalised (names)
# NAME_SCORE, only in capitals (abbreviations) ABBREVIATION_SCORE.
SENSE_POINTS = 10
NAME_SCORE = 40
ABBREVIATION_SCORE = 30

# Per alphabet: each capital letter that the builder's input table takes, and the display letter
# it is read as. A-Z are read as themselves unless listed.
_COMMON_EXTRAS = {"È": "E", "É": "E", "Ê": "E", "Ë": "E", "Ù": "U", "Ú": "U", "Û": "U",
                  "Ý": "Y"}
READS_AS = {
    "danish": dict(_COMMON_EXTRAS, Ü="U", Æ="Æ",
                   **{c: "Ø" for c in "ÒÓÔÕÖØ"}, **{c: "Å" for c in "ÀÁÂÃÄÅ"}),
    "swedish": dict(_COMMON_EXTRAS, Ü="U", **{c: "Ä" for c in "ÄÆ"},
                    **{c: "Ö" for c in "ÒÓÔÕÖØ"}, **{c: "Å" for c in "ÀÁÂÃÅ"}),
    "spanish": dict(_COMMON_EXTRAS, Ü="U", Ñ="Ñ", ß="Y", Ÿ="Y",
                    **{c: "A" for c in "ÀÁÂÃÄ"}, **{c: "I" for c in "ÌÍÎÏ"},
                    **{c: "O" for c in "ÓÔÕÖ"}),
    "english": dict(_COMMON_EXTRAS, Ü="U"),
    # Icelandic shows Ð, Þ, É and Ó for the letter numbers of C, Q, W and Z.
    "icelandic": dict(C="Ð", Q="Þ", W="É", Z="Ó", Á="Á", Ð="Ð", Þ="Þ", É="É", Ó="Ó", Æ="Æ",
                      Ö="Ö", Ú="Ú", Ý="Ý", Í="Í"),
}

# Per language: the list's name, the builder's language number, the Debian packages, where the
# words come from, the thesaurus, the alphabet, the list size, and the inflection endings (in
# crossword form) tried, longest first, to find the thesaurus head word behind a form, with the
# endings a head word may have instead.
LANGUAGES = {
    "swedish": dict(name="svensk", code="sv", number=3, packages=["wswedish", "mythes-sv"],
                    sources=["/usr/share/dict/swedish"],
                    thesaurus="/usr/share/mythes/th_sv_SE_v2.dat", alphabet="swedish",
                    size=60000,
                    endings=["ARNAS", "ERNAS", "ARNA", "ERNA", "ORNA", "ANDE", "ENDE", "ADE",
                             "ARE", "AST", "ENS", "ETS", "AR", "ER", "OR", "EN", "ET", "NA",
                             "DE", "TE", "AS", "ES", "S", "A", "E", "N", "T", ""],
                    heads=["", "A", "E"]),
    "norwegian": dict(name="norsk", code="no", number=4, packages=["wnorwegian", "mythes-no"],
                      sources=["/usr/share/dict/bokmaal"],
                      thesaurus="/usr/share/mythes/th_nb_NO_v2.dat", alphabet="danish",
                      size=60000,
                      endings=["ENES", "ENE", "ERE", "EST", "ENDE", "ET", "EN", "ER", "AR",
                               "TE", "DE", "ES", "A", "E", "S", "T", ""],
                      heads=["", "E"]),
    "spanish": dict(name="espanol", code="es", number=9, packages=["wspanish", "mythes-es"],
                    sources=["/usr/share/dict/spanish"],
                    thesaurus="/usr/share/mythes/th_es_ES_v2.dat", alphabet="spanish",
                    size=60000,
                    endings=["MENTE", "IENDO", "ANDO", "ADOS", "IDOS", "ADAS", "IDAS", "ADO",
                             "IDO", "ADA", "IDA", "ES", "AS", "OS", "AR", "ER", "IR", "S", "A",
                             "O", ""],
                    heads=["", "O", "A", "AR", "ER", "IR"]),
    "english": dict(name="english", code="en", number=10,
                    packages=["wamerican", "wbritish", "mythes-en-us"],
                    sources=["/usr/share/dict/american-english", "/usr/share/dict/british-english"],
                    thesaurus="/usr/share/mythes/th_en_US_v2.dat", alphabet="english",
                    size=60000,
                    endings=["IES", "ING", "ERS", "EST", "ED", "ES", "ER", "LY", "S", ""],
                    heads=["", "E", "Y"]),
    "icelandic": dict(name="islensk", code="is", number=5, packages=["aspell-is", "mythes-is"],
                      sources=["aspell:is"], thesaurus="/usr/share/mythes/th_is_IS_v2.dat",
                      alphabet="icelandic", size=60000,
                      endings=["UNUM", "INNI", "ANNA", "INN", "INS", "NUM", "UM", "AR", "IR",
                               "UR", "IN", "IÐ", "A", "I", "U", "S", ""],
                      heads=["", "UR", "A", "I"]),
}
DANISH_TEMPLATE = dict(code="da", number=0, dictionary="dksort.dic")

DROP_REASONS = ["not a letter (apostrophe, hyphen, digit, space, mark)",
                "letter outside the alphabet", "fewer than 2 letters", "more than 25 letters"]


def read_source(source):
    """The entries of a source: a word-list file (UTF-8, or Latin-1 where it is not UTF-8), or
    "aspell:LANG", every word of aspell's dictionary for LANG with its forms expanded."""
    if source.startswith("aspell:"):
        lang = source.split(":", 1)[1]
        dump = subprocess.run(["aspell", "-d", lang, "dump", "master"], check=True,
                              capture_output=True).stdout
        expanded = subprocess.run(["aspell", "-l", lang, "expand"], input=dump, check=True,
                                  capture_output=True).stdout
        return expanded.decode("utf-8").split()
    with open(source, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("latin-1")
    return [line.rstrip("\r") for line in text.split("\n") if line.rstrip("\r")]


def plain_letter(capital):
    return unicodedata.normalize("NFD", capital)[0]


def alphabet_form(word, reads_as):
    """(form, None) with the word in the alphabet's capitals, or (None, reason index). A letter
    is kept as itself, or as its plain letter where the input table reads an accented letter so
    (É as E); one the table lacks or reads as another letter (Swedish Á as Å) drops the word."""
    out = []
    for ch in word:
        capital = "ß" if ch == "ß" else ch.upper()
        if len(capital) != 1 or not capital.isalpha():
            return None, 0
        shown = reads_as.get(capital, capital if "A" <= capital <= "Z" else None)
        if shown is None or shown not in (capital, plain_letter(capital)):
            return None, 1
        out.append(shown)
    form = "".join(out)
    if len(form) < MIN_LEN:
        return None, 2
    if len(form) > MAX_LEN:
        return None, 3
    return form, None


def spelling_kind(word):
    """0 lower case, 1 capitalised (a name), 2 all capitals (an abbreviation)."""
    if word[:1].islower():
        return 0
    return 2 if len(word) > 1 and word.isupper() else 1


def read_thesaurus(path):
    """Head word -> number of senses, for every head of a mythes thesaurus."""
    with open(path, "rb") as f:
        data = f.read()
    first, _, rest = data.partition(b"\n")
    encoding = first.decode("ascii").strip().lower().replace("iso8859", "iso-8859")
    lines = rest.decode(encoding).split("\n")
    heads, i = {}, 0
    while i < len(lines):
        word, bar, count = lines[i].rpartition("|")
        i += 1
        if bar and count.strip().isdigit():
            n = int(count)
            heads[word] = max(heads.get(word, 0), n)
            i += n
    return heads


def thesaurus_forms(path, reads_as):
    """Crossword form -> senses, for the thesaurus heads that are single words of the alphabet."""
    senses = {}
    for head, n in read_thesaurus(path).items():
        form, _ = alphabet_form(head, reads_as)
        if form:
            senses[form] = max(senses.get(form, 0), n)
    return senses


def form_senses(form, senses, endings, heads):
    best = 0
    for ending in endings:
        if ending and (not form.endswith(ending) or len(form) - len(ending) < 2):
            continue
        stem = form[: len(form) - len(ending)]
        for head in heads:
            best = max(best, senses.get(stem + head, 0))
    return best


def word_score(senses, kind):
    if senses:
        return min(100, DEFAULT_SCORE + SENSE_POINTS * senses)
    return (DEFAULT_SCORE, NAME_SCORE, ABBREVIATION_SCORE)[kind]


def write_scored(path, scored, only_other_than_default=False):
    """A scored list (cp1252, CRLF): WORT;SCORE per line, in the order of the words."""
    lines = [f"{w};{s}\r\n" for w, s in scored
             if not only_other_than_default or s != DEFAULT_SCORE]
    with open(path, "wb") as f:
        f.write("".join(lines).encode("cp1252"))


def build_language(language, outdir):
    language_entry = LANGUAGES[language]
    reads_as = READS_AS[language_entry["alphabet"]]
    dropped = [0] * len(DROP_REASONS)
    outside = {}
    kinds = {}
    entries = 0
    for source in language_entry["sources"]:
        for word in read_source(source):
            entries += 1
            form, reason = alphabet_form(word, reads_as)
            if form is None:
                dropped[reason] += 1
                if reason == 1:
                    letters = {c for c in word.upper() if c.isalpha()}
                    for ch in letters - set(reads_as) - set("ABCDEFGHIJKLMNOPQRSTUVWXYZ"):
                        outside[ch] = outside.get(ch, 0) + 1
                continue
            kinds[form] = min(kinds.get(form, 2), spelling_kind(word))
    senses = thesaurus_forms(language_entry["thesaurus"], reads_as)
    scores = {f: word_score(form_senses(f, senses, language_entry["endings"], language_entry["heads"]), k)
              for f, k in kinds.items()}
    chosen = select(rank_by_length(scores), language_entry["size"])
    scored = [(w, scores[w]) for w in chosen]
    name = language_entry["name"]
    write_scored(os.path.join(outdir, name + ".txt"), scored)
    write_scored(os.path.join(outdir, name + ".scores.txt"), scored, only_other_than_default=True)
    kept = len(chosen)
    report = [f"{language} ({name}, language {language_entry['number']}): {entries} source entries",
              f"  words kept: {kept}"]
    for reason, n in zip(DROP_REASONS, dropped):
        report.append(f"  dropped, {reason}: {n}")
    if outside:
        top = sorted(outside.items(), key=lambda kv: (-kv[1], kv[0]))[:12]
        report.append("    letters: " + " ".join(f"{c} {n}" for c, n in top))
    merged = entries - sum(dropped) - len(kinds)
    report.append(f"  same word as another entry (another source, case or accents): {merged}")
    report.append(f"  left out by the list size ({language_entry['size']}): {len(kinds) - kept}")
    by_score = sorted(s for _, s in scored)
    report.append(f"  scores: mean {sum(by_score) / len(by_score):.1f}, median "
                  f"{by_score[len(by_score) // 2]}, thesaurus words "
                  f"{sum(1 for s in by_score if s > DEFAULT_SCORE)}")
    text = "\n".join(report) + "\n"
    with open(os.path.join(outdir, name + ".report.txt"), "w", encoding="utf-8") as f:
        f.write(text)
    sys.stderr.write(text)


def build_old_scores(outdir):
    """Scored lists for the German lists (thesaurus commonness, as their ranking) and dksort."""
    senses = thesaurus_senses()
    german = german_entries(crossword_form, senses)
    for name, _ in GERMAN_SIZES:
        words = read_list(os.path.join(outdir, name + ".txt"))
        write_scored(os.path.join(outdir, name + ".scores.txt"),
                     [(w, word_score(german[w], 0)) for w in words], True)
    umlaut = {}
    for word in read_lines(NGERMAN):
        if GERMAN_WORD.fullmatch(word) and crossword_form(word) in german:
            umlaut[umlaut_form(word)] = word_score(german[crossword_form(word)], 0)
    words = read_list(os.path.join(outdir, "Umlaud.txt"))
    write_scored(os.path.join(outdir, "Umlaud.scores.txt"), [(w, umlaut[w]) for w in words],
                 True)
    reads_as = READS_AS["danish"]
    danish = thesaurus_forms(DANISH_THESAURUS, reads_as)
    kinds = {}
    for word in read_lines(DANISH):
        form, _ = alphabet_form(word, reads_as)
        if form:
            kinds[form] = min(kinds.get(form, 2), spelling_kind(word))
    endings = ["ERNES", "ENES", "ERNE", "ENDE", "ENE", "ERE", "EST", "ET", "EN", "ER", "TE",
               "DE", "ES", "E", "S", "T", "R", ""]
    words = read_list(os.path.join(outdir, "dksort.txt"))
    write_scored(os.path.join(outdir, "dksort.scores.txt"),
                 [(w, word_score(form_senses(w, danish, endings, ["", "E"]), kinds.get(w, 0)))
                  for w in words], True)


def read_list(path):
    with open(path, "rb") as f:
        return [line.split(";")[0] for line in f.read().decode("cp1252").split("\r\n") if line]


def build_templates(datadir):
    """model4_<code>.skb for Danish and every language above: model 4 with the language's
    dictionary, in the form of the German templates."""
    templates = [(DANISH_TEMPLATE["code"], DANISH_TEMPLATE["number"], "dksort.dic")]
    templates += [(s["code"], s["number"], s["name"] + ".dic") for s in LANGUAGES.values()]
    for code, number, dictionary in templates:
        keys = [("Model", "model4.ktd"), ("Sprog", str(number)), ("Trie", dictionary),
                ("Vej", "model4.vej"), ("Parametre", "Default.par"), ("DestDir", "Rohraetsel")]
        text = "[Skabelon]\r\n" + "".join(f"{k}={v}\r\n" for k, v in keys)
        with open(os.path.join(datadir, f"model4_{code}.skb"), "wb") as f:
            f.write(text.encode("cp1252"))


def main(argv):
    builders = {"german": build_german, "danish": build_danish, "verbs": build_verbs,
                "anawords": build_anawords, "german-full": build_german_full,
                "scores": build_old_scores, "templates": build_templates}
    for name in LANGUAGES:
        builders[name] = lambda out, name=name: build_language(name, out)
    if len(argv) != 3 or argv[1] not in builders:
        sys.stderr.write(__doc__)
        return 2
    builders[argv[1]](argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""Readers (and a coded-dictionary writer) for the builder's file formats, written apart from
the C++ code so that they can check its output. All texts are cp1252 bytes on disk; here they
are Python str decoded from cp1252."""

import array
import random
import sys

# Bit k of a character goes to bit CHAR_TO_WORD_BIT[k] of its stored 16-bit value; the even
# bits are filler.
CHAR_TO_WORD_BIT = [1, 3, 13, 7, 9, 11, 5, 15]
CODED_MARKER = 0x3D


def from_text_stream(data):
    """Undoes the text-stream form: CRLF becomes LF, and a 0x1A byte ends the text."""
    end = data.find(b"\x1a")
    if end >= 0:
        data = data[:end]
    return data.replace(b"\r\n", b"\n")


def to_text_stream(data):
    return data.replace(b"\n", b"\r\n")


def decode_char(low, high):
    w = low | (high << 8)
    c = 0
    for k, bit in enumerate(CHAR_TO_WORD_BIT):
        if w >> bit & 1:
            c |= 1 << k
    return c


def encode_char(c, filler):
    w = filler & 0x5555
    for k, bit in enumerate(CHAR_TO_WORD_BIT):
        if c >> k & 1:
            w |= 1 << bit
    return bytes([w & 0xFF, w >> 8])


_DECODED = None


def decode_coded(data):
    """Words of a coded dictionary (bytes as stored, marker included). A record cut short by
    the end of the file is dropped, as the builder drops it."""
    global _DECODED
    if _DECODED is None:
        _DECODED = bytes(decode_char(w & 0xFF, w >> 8) for w in range(65536))
    data = from_text_stream(data)
    if not data or data[0] != CODED_MARKER:
        raise ValueError("not a coded dictionary (first byte is not '=')")
    pairs = array.array("H", data[1 : 1 + (len(data) - 1) // 2 * 2])
    if sys.byteorder == "big":
        pairs.byteswap()  # stored low byte first
    chars = bytes(_DECODED[w] for w in pairs)
    records = chars.split(b"\x00")
    return [r.decode("cp1252") for r in records[:-1]]


def encode_coded(words, seed=1):
    """A coded dictionary holding the words in the given order (used for test fixtures)."""
    rng = random.Random(seed)
    out = bytearray([CODED_MARKER])
    for word in words:
        for c in word.encode("cp1252") + b"\x00":
            out += encode_char(c, rng.getrandbits(16))
    return to_text_stream(bytes(out))


def read_word_list(path):
    """The words of a dictionary file in either form, upper-cased as the builder stores them.
    A plain line is cut at its first space and loses trailing control characters."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:1] == bytes([CODED_MARKER]):
        words = decode_coded(data)
    else:
        words = []
        for line in from_text_stream(data).split(b"\n"):
            line = line.rstrip(bytes(range(1, 32)))
            words.append(line.decode("cp1252").split(" ")[0])
    return {upper(w) for w in words if len(w) >= 2}


def upper(text):
    # Python's upper() would turn ß into SS; the builder keeps ß as one letter.
    return "".join(c if c == "ß" else c.upper() for c in text)


def is_german_letter(c):
    return ("A" <= c <= "Z") or ("a" <= c <= "z") or c in "ÄÖÜßäöü"


def read_grid_text(path):
    """The text of a raw crossword or model file, as cp1252-decoded str with LF line ends."""
    with open(path, "rb") as f:
        return from_text_stream(f.read()).decode("cp1252")


def read_raw(path):
    """(width, height, rows) of a raw crossword file. Raises ValueError on a malformed file."""
    lines = read_grid_text(path).split("\n")
    try:
        width, height = (int(v) for v in lines[0].split("\t"))
    except ValueError:
        raise ValueError(f"{path}: first line is not 'width<TAB>height': {lines[0]!r}")
    rows = lines[1 : 1 + height]
    if len(rows) < height:
        raise ValueError(f"{path}: {height} rows announced, {len(rows)} present")
    for y, row in enumerate(rows):
        if len(row) != width:
            raise ValueError(f"{path}: row {y} has {len(row)} cells, not {width}")
    return width, height, rows


def read_model_clues(path):
    """(width, height, set of clue cells (x, y), 0-based) of a model file in the written form
    or the picture form."""
    text = read_grid_text(path)
    first, _, rest = text.partition("\n")
    width, height = (int(v) for v in first.split())
    clues = set()
    tokens = rest.split()
    if tokens and tokens[0] in ("BEGIN", "EGIN"):
        pos = 0
        x = y = 0
        for y in range(height):
            # keyword and row number
            pos = _skip_ws(rest, pos)
            pos = _skip_token(rest, pos)
            pos = _skip_ws(rest, pos)
            pos = _skip_token(rest, pos)
            for x in range(width):
                pos = _skip_ws(rest, pos)
                start = pos
                pos = _skip_token(rest, pos)
                kind = rest[start:pos]
                q1 = rest.index('"', pos)
                if kind == "BOGSTAV":
                    pos = q1 + 3  # quote, letter byte, quote
                    count = 7  # five layout values and two line flags
                elif kind == "LEDEORD":
                    clues.add((x, y))
                    pos = rest.index('"', q1 + 1) + 1
                    count = 42  # forty layout values and two line flags
                else:
                    raise ValueError(f"{path}: unknown cell keyword {kind!r} at row {y}")
                for _ in range(count):
                    pos = _skip_ws(rest, pos)
                    pos = _skip_token(rest, pos)
            pos = _skip_ws(rest, pos)
            pos = _skip_token(rest, pos)  # END
            pos = _skip_ws(rest, pos)
            pos = _skip_token(rest, pos)  # row number
    else:
        lines = rest.split("\n")
        for y in range(height):
            line = lines[y] if y < len(lines) else ""
            for x in range(width):
                c = line[x] if x < len(line) else "\x00"
                if not (c in "+\u00a5\u00db" or is_german_letter(c)):
                    clues.add((x, y))
    return width, height, clues


def _skip_ws(text, pos):
    while pos < len(text) and text[pos].isspace():
        pos += 1
    return pos


def _skip_token(text, pos):
    while pos < len(text) and not text[pos].isspace():
        pos += 1
    return pos


def runs(rows):
    """Every maximal run of non-'#' cells of 2 or more, as (x, y, direction, text); direction
    0 across, 1 down."""
    height, width = len(rows), len(rows[0]) if rows else 0
    out = []
    for y in range(height):
        for start, text in _split_runs(rows[y]):
            out.append((start, y, 0, text))
    for x in range(width):
        column = "".join(rows[y][x] for y in range(height))
        for start, text in _split_runs(column):
            out.append((x, start, 1, text))
    return [r for r in out if len(r[3]) >= 2]


def _split_runs(line):
    pos = 0
    for part in line.split("#"):
        yield pos, part
        pos += len(part) + 1

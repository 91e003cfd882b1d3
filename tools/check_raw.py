#!/usr/bin/env python3
"""Checks raw crossword files independently of the builder.

  check_raw.py MODEL_OR_PICTURE WORDLIST RAW...
  check_raw.py - WORDLIST RAW...          (no model: skip the clue-cell comparison)

For each raw crossword: every cell is a clue cell '#' or a letter (no empty cell), every across
and down run of two or more letters is a word of WORDLIST (a plain list or a coded .dic), no
word occurs twice, and, with a model, the size and the clue cells are exactly the model's.
Stops at the first failure with a message naming the file, and exits 1; exits 0 when every
file passes, 2 on bad usage or an unreadable input.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kqformats  # noqa: E402


class CheckFailure(Exception):
    pass


def check_raw(path, words, model=None):
    """Raises CheckFailure with a readable message on the first fault of one raw crossword."""
    try:
        width, height, rows = kqformats.read_raw(path)
    except (OSError, ValueError) as e:
        raise CheckFailure(str(e))
    if model is not None:
        mw, mh, clues = model
        if (width, height) != (mw, mh):
            raise CheckFailure(f"{path}: size {width}x{height}, the model is {mw}x{mh}")
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "#":
                if model is not None and (x, y) not in model[2]:
                    raise CheckFailure(f"{path}: cell ({x},{y}) is '#' but a letter cell "
                                       "in the model")
                continue
            if c == " ":
                raise CheckFailure(f"{path}: cell ({x},{y}) is empty")
            if not c.isalpha():
                raise CheckFailure(f"{path}: cell ({x},{y}) holds {c!r}, not a letter")
            if model is not None and (x, y) in model[2]:
                raise CheckFailure(f"{path}: cell ({x},{y}) holds {c!r} but is a clue cell "
                                   "in the model")
    seen = {}
    for x, y, direction, text in kqformats.runs(rows):
        where = f"({x},{y}) {'down' if direction else 'across'}"
        word = kqformats.upper(text)
        if word not in words:
            raise CheckFailure(f"{path}: {where} {text!r} is not in the word list")
        if word in seen:
            raise CheckFailure(f"{path}: {where} {text!r} occurs twice (also at {seen[word]})")
        seen[word] = where


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    model_path, list_path, raws = argv[1], argv[2], argv[3:]
    try:
        words = kqformats.read_word_list(list_path)
        model = None if model_path == "-" else kqformats.read_model_clues(model_path)
    except (OSError, ValueError) as e:
        sys.stderr.write(f"check_raw: {e}\n")
        return 2
    for raw in raws:
        try:
            check_raw(raw, words, model)
        except CheckFailure as e:
            sys.stderr.write(f"check_raw: FAIL {e}\n")
            return 1
    print(f"check_raw: {len(raws)} raw crossword(s) OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

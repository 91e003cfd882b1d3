#!/usr/bin/env python3
"""Writes the six ready models with their parameter files and templates.

  make_models.py OUTDIR            write modelN.ktd, modelN.skb, Default.par, default2.par
  make_models.py --check           only validate the designs and print their run statistics
  make_models.py --complete-walks OUTDIR
                                   add check stops to the walks OUTDIR/modelN.vej

The walks (modelN.vej) are built with `kq walk build` (tools/build_data.sh) and then completed
here: a built walk visits every cell but not every word, and a word whose cells are all filled
by crossing words is never compared with the other words, so it may repeat one of them. A check
stop for such a word right after the last stop that touches it makes the search test it there.
Each design is a picture: '#' a clue cell, '.' a letter cell. validate() enforces the design
rules recorded in data/README.md.
"""

import os
import sys

# name: (picture, dictionary). Picture rows top to bottom.
MODELS = {
    "model1": ([
        "#...#.#.#.",
        "..#.......",
        "#...#.#..#",
        "...#......",
        "#....##...",
        "....#.....",
        "##.....#..",
        "..#....#.#",
        "#....#..#.",
        "...#......",
    ], "mid_143.dic"),
    "model2": ([
        "#.#.#.#.#.",
        "..........",
        "#....#...#",
        "..#.....#.",
        "#....#....",
        "..#.....#.",
        "#....#....",
        "..#...#..#",
        "#...#.#...",
        "..##...#..",
        "##........",
        "....#.....",
        "#......#..",
    ], "mid_143.dic"),
    "model3": ([
        "#.#.#.#.#.#.#.#.#.#",
        "......#...#...#...#",
        "#.##.#......#...#..",
        "......##.#.#.##.##.",
        "##....#....#.#.#.#.",
        "....#...#.#.......#",
        "#...#......#.#...#.",
        ".....#...#....##...",
        "##...#.......##....",
        "..#...#######......",
        "##.##.#######....#.",
        "......#######...#.#",
        "##....#######.#....",
        "......#######...#.#",
        "##....#######.#....",
        "......#######.##...",
        "##...#.......#.#...",
        "..#.#....##.....##.",
        "##.##...#....#....#",
        "...#...#.##.....#.#",
        "##....#...#....#...",
        "...#.#.#.#.#...#.#.",
        "#...##.##...#.#....",
        "....#...##.#.#.....",
        "#....#....#...#....",
    ], "mid_143.dic"),
    "model4": ([
        "#.#.#.#.#.#.#.#.#.",
        "......#...#.......",
        "#.##...#....#....#",
        "....#....#...#....",
        "#..#.#......#.....",
        "..#...#.#..#...#..",
        "##....##.......#..",
        "....#..##.#...#...",
        "##...#...#..#...#.",
        "....#.#...#.#....#",
        "#..#.......#......",
        ".....#.#....##....",
        "#..##......#...#..",
        "..#....#...#....#.",
        "#.....#.....#.#...",
    ], "mid_143.dic"),
    "model5": ([
        "#.#.#.#.#.#.#",
        "......#......",
        ".#...#.......",
        ".......##..#.",
        "#..#......#..",
        "....#....#...",
        "#..#...#...#.",
        "....#.#.....#",
        "#.#...#......",
        "...#.#..#....",
    ], "mid_143.dic"),
    "model6": ([
        "#.#.#.#.#.",
        "..#.......",
        "#...#.#..#",
        ".......#..",
        "##....##..",
        "..#.......",
        "#....#.##.",
        "...#......",
        "##..#....#",
        "..##......",
        "#.......#.",
        "...#.....#",
        "#..#..#...",
        ".....##...",
        "##..#..##.",
        "....#..#..",
        "#.#...#...",
        "...#......",
        "#..#......",
        ".....#...#",
        "##....#...",
        ".......##.",
        "#...#.....",
        "...#...#..",
    ], "mid_143.dic"),
}

# Blocks of clue cells that may exceed the run rule (the picture area of model 3):
# name -> (x0, y0, x1, y1) inclusive.
PICTURE_BLOCKS = {"model3": (6, 9, 12, 15)}

LANGUAGE = 2  # German
OUTPUT_FOLDER = "Rohraetsel"
MAX_RUN = 25
MAX_CLUE_RUN = 2  # clue cells side by side outside a picture block
CLUES_PER_CELL = 2

# Search parameters (version 4 file): acceptPercent, listMax, replaceBudget, smallJump,
# jumpInterval, smallBeforeBig, bigJump.
PARAMETER_FILES = {
    "Default.par": (5, 60, 999, 3, 1, 0, 199),
    "default2.par": (10, 100, 2000, 3, 2, 1, 199),
}
PARAMETER_COMMENTS = ["procent brug", "saml max ", "blandt max", "AGrclille", "AGtidlille",
                      "AGstortit", "AGantalrcstor"]


def runs(picture, min_len=1):
    """Every maximal run of letter cells: (x, y, direction, length); direction 0 across."""
    height, width = len(picture), len(picture[0])
    out = []
    for y in range(height):
        x = 0
        while x < width:
            if picture[y][x] == ".":
                start = x
                while x < width and picture[y][x] == ".":
                    x += 1
                out.append((start, y, 0, x - start))
            else:
                x += 1
    for x in range(width):
        y = 0
        while y < height:
            if picture[y][x] == ".":
                start = y
                while y < height and picture[y][x] == ".":
                    y += 1
                out.append((x, start, 1, y - start))
            else:
                y += 1
    return [r for r in out if r[3] >= min_len]


def clue_assignment(picture, words):
    """Assigns every word to a clue cell next to its first cell, at most CLUES_PER_CELL words
    per clue cell (bipartite matching). Returns the unassigned words."""
    height, width = len(picture), len(picture[0])

    def neighbours(x, y):
        for dx, dy in ((-1, 0), (0, -1), (1, 0), (0, 1)):
            nx, ny = x + dx, y + dy
            if 0 <= nx < width and 0 <= ny < height and picture[ny][nx] == "#":
                yield (nx, ny)

    owner = {}  # (clue, slot index) -> word

    def augment(word, seen):
        x, y = word[0], word[1]
        for clue in neighbours(x, y):
            for k in range(CLUES_PER_CELL):
                key = (clue, k)
                if key in seen:
                    continue
                seen.add(key)
                if key not in owner or augment(owner[key], seen):
                    owner[key] = word
                    return True
        return False

    return [w for w in words if not augment(w, set())]


def validate(name, picture):
    """Problems of a design, as readable strings (empty when it follows every rule)."""
    problems = []
    height, width = len(picture), len(picture[0])
    if any(len(row) != width for row in picture):
        return [f"{name}: rows of unequal width"]
    words = runs(picture, 2)
    covered = set()
    for x, y, d, n in words:
        for i in range(n):
            covered.add((x + i, y) if d == 0 else (x, y + i))
        if n > MAX_RUN:
            problems.append(f"{name}: run at ({x},{y}) {'down' if d else 'across'} has {n} cells")
    for y in range(height):
        for x in range(width):
            if picture[y][x] == "." and (x, y) not in covered:
                problems.append(f"{name}: letter cell ({x},{y}) is in no word")
    block = PICTURE_BLOCKS.get(name)

    def in_block(x, y):
        return block and block[0] <= x <= block[2] and block[1] <= y <= block[3]

    for x, y, d, n in [r for r in _clue_runs(picture) if r[3] > MAX_CLUE_RUN]:
        cells = [(x + i, y) if d == 0 else (x, y + i) for i in range(n)]
        if not all(in_block(*c) for c in cells):
            problems.append(f"{name}: {n} clue cells in a row at ({x},{y})")
    for x, y, d, n in clue_assignment(picture, words):
        problems.append(f"{name}: no clue cell left for the word at ({x},{y}) "
                        f"{'down' if d else 'across'}")
    # The built walk ends with a check of the last run of the rightmost column; a one-cell run
    # there would be compared against every other one-letter slot.
    last = [r for r in runs(picture) if r[2] == 1 and r[0] == width - 1]
    if last and last[-1][3] < 2:
        problems.append(f"{name}: the last run of the rightmost column has one cell")
    starts = {(wx, wy) for wx, wy, _, _ in words}
    for y in range(height):
        for x in range(width):
            if picture[y][x] == "#" and not in_block(x, y) and not any(
                    (x + dx, y + dy) in starts for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1))):
                problems.append(f"{name}: clue cell ({x},{y}) starts no word")
    return problems


def _clue_runs(picture):
    inverted = ["".join("." if c == "#" else "#" for c in row) for row in picture]
    return runs(inverted, 1)


def number(value):
    """A layout value as the builder writes it: six significant digits, trailing zeros kept."""
    text = f"{value:#.6g}"
    return text


def model_text(picture):
    """The model file in the written form, before the text-stream conversion."""
    height, width = len(picture), len(picture[0])
    letter = "\n\tBOGSTAV\t\" \"\t%s\t0\t%s\t%s\t%s\t1\t1" % (
        number(45.0), number(0.36), number(0.0), number(0.0))
    lines = "".join("\t%s\t0\t%s\t%s" % (number(45.0), number(0.36),
                                          number(0.0 if k == 0 else -0.1)) for k in range(10))
    clue = "\n\tLEDEORD\t\"\"" + lines + "\t1\t1"
    out = [f"{width}\t{height}"]
    for y in range(height):
        out.append(f"\nBEGIN\t{y}")
        out.extend(clue if c == "#" else letter for c in picture[y])
        out.append(f"\nEND\t{y}")
    return "".join(out)


def parameter_text(values):
    lines = ["%d\t// Versions nummer\n" % 4]
    lines += ["%d\t// %s\n" % (v, c) for v, c in zip(values, PARAMETER_COMMENTS)]
    return "".join(lines)


def template_text(name, dictionary):
    keys = [("Model", name + ".ktd"), ("Sprog", str(LANGUAGE)), ("Trie", dictionary),
            ("Vej", name + ".vej"), ("Parametre", "Default.par"), ("DestDir", OUTPUT_FOLDER)]
    return "[Skabelon]\n" + "".join(f"{k}={v}\n" for k, v in keys)


def write_text(path, text):
    with open(path, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode("cp1252"))


def describe(name, picture):
    words = runs(picture, 2)
    lengths = sorted(n for _, _, _, n in words)
    clues = sum(row.count("#") for row in picture)
    cells = len(picture) * len(picture[0])
    return (f"{name}: {len(picture[0])}x{len(picture)}, {clues} clue cells "
            f"({100 * clues // cells}%), {len(words)} words, lengths {lengths[0]}..{lengths[-1]}")


def slot_cells(picture, x, y, direction):
    """Cells of the run of `direction` through (x, y), from its first cell."""
    height, width = len(picture), len(picture[0])
    x, y = min(x, width - 1), min(y, height - 1)
    dx, dy = (1, 0) if direction == 0 else (0, 1)
    if picture[y][x] == "#":
        return []
    while x - dx >= 0 and y - dy >= 0 and picture[y - dy][x - dx] != "#":
        x, y = x - dx, y - dy
    cells = []
    while x < width and y < height and picture[y][x] != "#":
        cells.append((x, y))
        x, y = x + dx, y + dy
    return cells


def complete_walk(picture, text):
    """The walk file text with a check stop for every word of two or more cells that has no
    stop of its own, placed right after the last stop that fills one of its cells."""
    numbers = [[int(v) for v in line.split()] for line in text.replace("\r\n", "\n").split("\n")
               if line.strip()]
    header = numbers[0] if numbers and numbers[0][0] == -2 else None
    body = numbers[1:] if header else numbers
    end = next(i for i, n in enumerate(body) if n[0] < 0)
    stops = [n + [0] * (5 - len(n)) for n in body[:end]]
    stop_cells = [set(slot_cells(picture, x, y, d)) for x, y, d, _, _ in stops]
    visited = {(min(c), d) for c, (_, _, d, _, _) in zip(stop_cells, stops) if c}
    inserts = {}
    for x, y, d, n in runs(picture, 2):
        if ((x, y), d) in visited:
            continue
        cells = set(slot_cells(picture, x, y, d))
        last = max(i for i, c in enumerate(stop_cells) if c & cells)
        inserts.setdefault(last, []).append([x, y, d, 0, 0])
    out = []
    for i, stop in enumerate(stops):
        out.append(stop)
        out.extend(sorted(inserts.get(i, []), key=lambda s: (s[1], s[0], s[2])))
    lines = []
    if header:
        lines.append("-2 %d %d %d %d %d %d\n" % tuple(header[1:7]))
    lines += ["%d %d %d %d %d \n" % tuple(s) for s in out]
    lines.append("%d %d %d %d %d \n" % tuple(body[end] + [0] * (5 - len(body[end]))))
    lines.append("-1 -1 0 0 \n")
    return "".join(lines), sum(len(v) for v in inserts.values())


def main(argv):
    if len(argv) == 3 and argv[1] == "--complete-walks":
        for name, (picture, _) in MODELS.items():
            path = os.path.join(argv[2], name + ".vej")
            with open(path, "rb") as f:
                text, added = complete_walk(picture, f.read().decode("cp1252"))
            write_text(path, text)
            print(f"{name}.vej: {added} check stops added")
        return 0
    problems = []
    for name, (picture, _) in MODELS.items():
        problems += validate(name, picture)
        print(describe(name, picture))
    for p in problems:
        print("design fault:", p, file=sys.stderr)
    if problems:
        return 1
    if len(argv) == 2 and argv[1] == "--check":
        return 0
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    outdir = argv[1]
    for name, (picture, dictionary) in MODELS.items():
        write_text(os.path.join(outdir, name + ".ktd"), model_text(picture))
        write_text(os.path.join(outdir, name + ".skb"), template_text(name, dictionary))
    for file_name, values in PARAMETER_FILES.items():
        write_text(os.path.join(outdir, file_name), parameter_text(values))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

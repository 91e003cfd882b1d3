#!/usr/bin/env python3
"""Writes clue-in-grid benchmark grids in the model picture form ('#' clue, '+' letter).

  bench/make_grids.py OUTDIR [--max-run 13] [--seed 1] WxH ...

Like the grids of bench/grids: clue cells along the top row (even columns) and the left
column (even rows), the rest of the clue cells scattered at random with no two of them side by
side, most runs short and a few of them up to --max-run cells, and every letter cell in a run
of two or more cells. bench/grids/large holds the grids of

  bench/make_grids.py bench/grids/large 15x15 21x17 20x20 25x25

The same arguments give the same grids.
"""

import argparse
import os
import random

# Most words of these grids are short: at most this many cells, apart from a few long ones.
SHORT_RUN = 7


def runs(rows, min_len=2):
    h, w = len(rows), len(rows[0])
    out = []
    for d, lines, along in ((0, h, w), (1, w, h)):
        for line in range(lines):
            i = 0
            while i < along:
                cell = (lambda j: rows[line][j]) if d == 0 else (lambda j: rows[j][line])
                if cell(i) == "#":
                    i += 1
                    continue
                j = i
                while j < along and cell(j) != "#":
                    j += 1
                if j - i >= min_len:
                    out.append((i, line, d, j - i) if d == 0 else (line, i, d, j - i))
                i = j
    return out


def problems(rows, max_run, keep_long):
    """What still breaks the rules: runs too long (only keep_long runs, the first ones met, may
    exceed SHORT_RUN cells, and none max_run) and letter cells in no run."""
    h, w = len(rows), len(rows[0])
    covered = set()
    bad = []
    long_runs = 0
    for x, y, d, n in runs(rows):
        cells = [(x + k, y) if d == 0 else (x, y + k) for k in range(n)]
        covered.update(cells)
        if n > SHORT_RUN:
            long_runs += 1
        if n > max_run or (n > SHORT_RUN and long_runs > keep_long):
            bad.append(("long", cells))
    for y in range(h):
        for x in range(w):
            if rows[y][x] != "#" and (x, y) not in covered:
                bad.append(("lone", [(x, y)]))
    return bad


def make(w, h, max_run, rng):
    for _ in range(1000):
        g = [["+"] * w for _ in range(h)]
        for x in range(0, w, 2):
            g[0][x] = "#"
        for y in range(0, h, 2):
            g[y][0] = "#"

        def free(x, y):
            return all(not (0 <= x + dx < w and 0 <= y + dy < h) or g[y + dy][x + dx] != "#"
                       or (y + dy == 0 or x + dx == 0)
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))

        cells = [(x, y) for y in range(1, h) for x in range(1, w)]
        rng.shuffle(cells)
        for x, y in cells[: len(cells) * 20 // 100]:
            if free(x, y) and x < w - 1 and y < h - 1:
                g[y][x] = "#"
        for _ in range(2000):
            rows = ["".join(r) for r in g]
            bad = problems(rows, max_run, (w + h) // 5)
            if not bad:
                return rows
            kind, where = bad[0]
            if kind == "long":
                inner = [c for c in where[2:-2] if free(*c)]
                if not inner:
                    break
                x, y = rng.choice(inner)
                g[y][x] = "#"
            else:
                # A lone letter cell: open a clue cell beside it.
                x, y = where[0]
                around = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                          if 0 < x + dx < w and 0 < y + dy < h and g[y + dy][x + dx] == "#"]
                if not around:
                    break
                ax, ay = rng.choice(around)
                g[ay][ax] = "+"
    raise SystemExit("no grid %dx%d found" % (w, h))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("outdir")
    ap.add_argument("sizes", nargs="+")
    ap.add_argument("--max-run", type=int, default=13)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    for size in args.sizes:
        w, h = (int(v) for v in size.lower().split("x"))
        rows = make(w, h, args.max_run, random.Random("%d/%s" % (args.seed, size)))
        path = os.path.join(args.outdir, "c%dx%d.ktd" % (w, h))
        with open(path, "w", newline="\n") as f:
            f.write("%d %d\n" % (w, h) + "\n".join(rows) + "\n")
        longest = max(n for _, _, _, n in runs(rows))
        print("%s: %d words, longest %d, %d clue cells" % (
            path, len(runs(rows)), longest, sum(r.count("#") for r in rows)))


if __name__ == "__main__":
    main()

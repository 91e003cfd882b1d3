#!/usr/bin/env python3
"""The fill benchmark's grids and word list filled by kq and by qxw in one run, with ratios.

  bench/fill_qxw.py [fill_bench options] [--qxw-fills K] [GRID.ktd ...]

kq: as bench/fill_bench.py (N seeds, processor time of the fill, failures count as the
limit). qxw (Debian package qxw, batch mode /usr/games/qxw -b): K fills of the same grid, one
process each, the word list given as a plain list, answers unique (.UNIQUE 1) and the fill
randomised (.RANDOM 1), each limited to the same processor time. qxw loads the list in every
process, so the processor time of a process that only loads it (a one-light deck) is measured
as well and taken off. Processor time is read from the children's resource usage. qxw's output
is checked with the same independent check as kq's. The ratio is kq's median over qxw's: above
1 means kq needs more processor time; ">=" (or "<=") marks a bound, when half or more of
kq's (or qxw's) fills failed, so that its median takes in the limit.
"""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import fill_bench  # noqa: E402
import generate_qxw  # noqa: E402  (the qxw deck of a model)
from fill_bench import check_raw, kqformats  # noqa: E402


def child_cpu(cmd, limit):
    """(return code, processor seconds, stdout) of one process limited to `limit` seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)

    def cap():
        resource.setrlimit(resource.RLIMIT_CPU, (limit, limit + 1))

    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=cap)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return res.returncode, cpu, res.stdout


def qxw_grid(width, height, clues, out):
    """qxw's answers written back into a raw crossword for the independent check. qxw prints
    "W<n> ANSWER" for light n of the deck (the runs in kqformats.runs order), each followed by
    a "# entry" line naming the word list's entry."""
    answers = {}
    for line in out.decode("cp1252").splitlines():
        if line.startswith("W"):
            number, _, answer = line[1:].partition(" ")
            answers[int(number)] = answer.strip()
    rows = [["#" if (x, y) in clues else " " for x in range(width)] for y in range(height)]
    runs = list(kqformats.runs(["".join("#" if (x, y) in clues else "." for x in range(width))
                                for y in range(height)]))
    for n, (x, y, d, text) in enumerate(runs):
        answer = answers.get(n, "")
        if len(answer) != len(text):
            raise check_raw.CheckFailure("light %d: answer %r for %d cells"
                                         % (n, answer, len(text)))
        for i, c in enumerate(answer):
            if d == 0:
                rows[y][x + i] = c
            else:
                rows[y + i][x] = c
    return "%d\t%d\n" % (width, height) + "\n".join("".join(r) for r in rows) + "\n"


def lone_cells(width, height, clues):
    """Letter cells that no run of two or more cells covers, as (x, y)."""
    rows = ["".join("#" if (x, y) in clues else "." for x in range(width)) for y in range(height)]
    covered = set()
    for x, y, d, text in kqformats.runs(rows):
        covered.update((x + i, y) if d == 0 else (x, y + i) for i in range(len(text)))
    return [(x, y) for y in range(height) for x in range(width)
            if (x, y) not in clues and (x, y) not in covered]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    fill_bench.add_arguments(ap)
    ap.add_argument("--qxw-fills", type=int, default=10)
    args = ap.parse_args()
    if not os.access(generate_qxw.QXW, os.X_OK):
        sys.exit("qxw is not installed (apt-get install qxw)")
    args.words = kqformats.read_word_list(args.dict)

    print("%-10s %8s %10s %10s %12s %8s %10s %10s %10s" % (
        "grid", "kq ok", "kq med s", "kq p90 s", "kq visits/s", "qxw ok", "qxw med s",
        "qxw load", "kq:qxw"))
    with tempfile.TemporaryDirectory() as scratch:
        plain = os.path.join(scratch, "words.txt")
        with open(plain, "wb") as f:
            f.write(("\n".join(sorted(args.words)) + "\n").encode("cp1252"))
        load_deck = os.path.join(scratch, "load.qxd")
        with open(load_deck, "w") as f:
            f.write("0 1\n")
        for grid in fill_bench.grids_of(args):
            kq = fill_bench.bench_grid(args, grid, scratch)
            deck, _ = generate_qxw.deck_for(grid)
            deck_path = os.path.join(scratch, "grid.qxd")
            with open(deck_path, "w") as f:
                f.write(deck)
            width, height, clues = kqformats.read_model_clues(grid)
            lone = lone_cells(width, height, clues)
            if lone:
                # No word covers these cells: qxw has no light there and leaves them blank, and
                # kq's walk meets them as one-cell slots that never get a candidate. Neither
                # tool can give a complete grid.
                print("%-10s %5d/%-2d %10.3f %10.3f %12.0f   qxw not run: letter cells in no "
                      "word %s" % (kq["grid"], kq["filled"], kq["runs"], kq["median"], kq["p90"],
                                   kq["visits_per_s"], " ".join("(%d,%d)" % c for c in lone)))
                sys.stdout.flush()
                continue
            qxw = [generate_qxw.QXW, "-b", "-d", plain]
            fills, loads = [], []
            for _ in range(args.qxw_fills):
                # qxw's processor time includes loading the list, kq's limit does not: qxw
                # gets one second more.
                rc, cpu, out = child_cpu(qxw + [deck_path], args.cpu_limit + 1)
                _, load, _ = child_cpu(qxw + [load_deck], args.cpu_limit)
                loads.append(load)
                filled = rc == 0
                if filled:
                    raw = os.path.join(scratch, "qxw.raw")
                    try:
                        with open(raw, "wb") as f:
                            f.write(qxw_grid(width, height, clues, out).encode("cp1252"))
                        check_raw.check_raw(raw, args.words, (width, height, clues))
                    except check_raw.CheckFailure as e:
                        sys.exit("qxw fill of %s fails the check: %s" % (grid, e))
                fills.append((filled, cpu))
            load = statistics.median(loads)
            ok = sum(1 for filled, _ in fills if filled)
            # A fill's net time is its processor time less the list loading; a failure counts
            # as the limit, as for kq.
            net = [max(cpu - load, 1e-3) if filled else float(args.cpu_limit)
                   for filled, cpu in fills]
            qxw_median = statistics.median(net)
            ratio = kq["median"] / qxw_median
            # A median that takes in the limit is only a bound: half or more of the fills failed.
            kq_bound = kq["filled"] * 2 <= kq["runs"]
            qxw_bound = ok * 2 <= len(fills)
            mark = ("n/a" if kq_bound and qxw_bound else ">=" if kq_bound
                    else "<=" if qxw_bound else "")
            print("%-10s %5d/%-2d %10.3f %10.3f %12.0f %5d/%-2d %10.3f %10.3f %10s" % (
                kq["grid"], kq["filled"], kq["runs"], kq["median"], kq["p90"],
                kq["visits_per_s"], ok, len(fills), qxw_median, load,
                mark if mark == "n/a" else "%s%.3g" % (mark, ratio)))
            sys.stdout.flush()


if __name__ == "__main__":
    main()

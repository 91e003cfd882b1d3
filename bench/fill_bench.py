#!/usr/bin/env python3
"""Fill benchmark: `kq fill` on test grids over many seeds.

  bench/fill_bench.py [--kq KQ] [--dict FILE] [--par FILE] [--seeds N] [--cpu-limit S]
                      [--attempts N] [--jobs J] [--save DIR] [GRID.ktd ...]

For each grid (default: bench/grids/*.ktd) kq fills the grid once per seed 1..N, each fill a
process of its own with up to --attempts attempts (seed letters planted anew each attempt)
and at most --cpu-limit seconds of processor time. Every filled grid is checked independently
(tools/check_raw.py: every run a word of the list, no word twice, clue cells as in the model).
Per grid it prints the success rate, the median and 90th percentile processor time of the fill
(dictionary loading not included; a failed fill counts as the limit) and the search speed in
stop visits per processor second. Processor time, not wall time: the machine is shared. The
timed back-jumps of fill.par count wall-clock seconds, so a loaded machine changes the search
itself (more jumps per processor second): compare builds side by side in one run.
"""

import argparse
import concurrent.futures
import glob
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_raw  # noqa: E402
import kqformats  # noqa: E402

SUMMARY = re.compile(r"kq fill: (filled|stopped|no solution) after (\d+) attempt\(s\), "
                     r"(\d+) stop visits, ([\d.]+) s, cpu ([\d.]+) s")


def percentile(values, p):
    """Nearest-rank percentile: the smallest value with at least p percent of the values at or
    below it."""
    values = sorted(values)
    k = max(0, min(len(values) - 1, math.ceil(p / 100.0 * len(values)) - 1))
    return values[k]


def run_kq(args, grid, seed, scratch):
    """(filled, cpu seconds of the fill, stop visits, cpu seconds spent, attempts, summary
    line) of one kq fill process."""
    cmd = [args.kq, "fill", grid, "--dict", args.dict, "--seed", str(seed), "--attempts",
           str(args.attempts), "--cpu-limit", str(args.cpu_limit)]
    if args.par:
        cmd += ["--par", args.par]
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    m = SUMMARY.search(res.stderr.decode("utf-8", "replace"))
    if not m:
        sys.exit("kq fill gave no summary: " + res.stderr.decode("utf-8", "replace"))
    filled = res.returncode == 0 and m.group(1) == "filled"
    name = os.path.splitext(os.path.basename(grid))[0]
    if filled:
        # kq prints the grid in the display characters of the alphabet, as a raw file holds it.
        raw = os.path.join(args.save or scratch, "%s.%d.raw" % (name, seed))
        with open(raw, "wb") as f:
            f.write(res.stdout)
        try:
            check_raw.check_raw(raw, args.words, kqformats.read_model_clues(grid))
        except check_raw.CheckFailure as e:
            sys.exit("%s seed %d: the filled grid fails the check: %s" % (grid, seed, e))
    line = "%s %d %s %s %s %s\n" % (name, seed, m.group(1).replace(" ", "-"), m.group(3),
                                    m.group(2), m.group(5))
    cpu = float(m.group(5)) if filled else float(args.cpu_limit)
    return filled, cpu, int(m.group(3)), float(m.group(5)), int(m.group(2)), line


def bench_grid(args, grid, scratch):
    """Per-grid figures as a dict. With --jobs J, J kq processes run at a time (processor
    time, not wall time, is measured, so they do not skew each other's figures)."""
    seeds = range(1, args.seeds + 1)
    if args.save:
        os.makedirs(args.save, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda seed: run_kq(args, grid, seed, scratch), seeds))
    if args.save:
        with open(os.path.join(args.save, "visits.txt"), "a") as f:
            f.writelines(r[5] for r in results)
    wins = [r for r in results if r[0]]
    visits = sum(r[2] for r in results)
    cpu_spent = sum(r[3] for r in results)
    return {
        "grid": os.path.basename(grid),
        "runs": len(results),
        "filled": len(wins),
        "median": statistics.median(r[1] for r in results),
        "median_filled": statistics.median(r[1] for r in wins) if wins else float("nan"),
        "p90": percentile([r[1] for r in results], 90),
        "visits_per_s": visits / cpu_spent if cpu_spent > 0 else float("nan"),
        "attempts": statistics.median(r[4] for r in results),
    }


def add_arguments(ap):
    ap.add_argument("--kq", default=os.path.join(ROOT, "build/builder/cli/kq"))
    ap.add_argument("--dict", default=os.path.join(ROOT, "data/mid_143.dic"))
    ap.add_argument("--par", default=os.path.join(HERE, "grids/fill.par"))
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--cpu-limit", type=int, default=20)
    ap.add_argument("--attempts", type=int, default=100000)
    ap.add_argument("--jobs", type=int, default=1, help="kq processes at a time")
    ap.add_argument("--save", metavar="DIR",
                    help="keeps every filled grid as DIR/GRID.SEED.raw and appends 'GRID SEED "
                         "result visits attempts cpu' to DIR/visits.txt (for comparing builds)")
    ap.add_argument("grids", nargs="*")


def grids_of(args):
    return args.grids or sorted(glob.glob(os.path.join(HERE, "grids", "*.ktd")))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    add_arguments(ap)
    args = ap.parse_args()
    args.words = kqformats.read_word_list(args.dict)
    print("%-10s %8s %10s %10s %10s %12s %9s" % ("grid", "filled", "median s", "med ok s",
                                                 "p90 s", "visits/s", "attempts"))
    with tempfile.TemporaryDirectory() as scratch:
        for grid in grids_of(args):
            r = bench_grid(args, grid, scratch)
            print("%-10s %5d/%-2d %10.3f %10.3f %10.3f %12.0f %9.1f" % (
                r["grid"], r["filled"], r["runs"], r["median"], r["median_filled"], r["p90"],
                r["visits_per_s"], r["attempts"]))
            sys.stdout.flush()


if __name__ == "__main__":
    main()

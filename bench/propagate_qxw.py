#!/usr/bin/env python3
"""The propagating filler against qxw: same grids, same word lists, in one run.

  bench/propagate_qxw.py --kq KQ --batch PROPAGATE_BATCH [--seeds 20] [--qxw-fills 20]
                         [--pairs 5] [--cpu-limit 20] [--list NAME=PATH ...] GRID.ktd ...

For every word list and grid:
- batch: one propagate_batch process fills the grid with seeds 1..N (the list loaded once)
  and reports how many were filled, the processor time per fill (median, 90th and 99th
  percentile) and fills per processor second; every grid is checked against the store there.
- whole process, paired: `kq fill GRID --dict LIST --strategy propagate --seed i` and one qxw
  batch fill (/usr/games/qxw -b, .UNIQUE 1, .RANDOM 1) run alternately --pairs times; the
  medians of their processor times (each process loads the list itself) and their ratio.
  kq's grids are checked with tools/check_raw.py, qxw's as bench/fill_qxw.py does.
- qxw alone: --qxw-fills fills, each limited to --cpu-limit s of processor time; the median of
  their net time (processor time less qxw's own load of the list, measured with a one-light
  deck); failures count as the limit.

The default lists: the full German list (wngerman in crossword spelling: upper case, AE OE UE SS
for the umlauts and sharp s, A-Z words of 2 to 25 letters; written to a scratch file) and
data/mid_143.dic.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import fill_qxw  # noqa: E402
import generate_qxw  # noqa: E402
from fill_bench import check_raw, kqformats  # noqa: E402
import wordlists  # noqa: E402

BATCH = re.compile(r"filled (\d+)/(\d+) .*median ([0-9.]+) p90 ([0-9.]+) p99 ([0-9.]+) .*"
                   r"batch: ([0-9.]+) fills per cpu s")


def german_list(path):
    """The Debian German list in crossword spelling, as a plain list in cp1252."""
    words = set()
    with open("/usr/share/dict/ngerman", encoding="utf-8") as f:
        for line in f:
            w = wordlists.crossword_form(line.strip())
            if re.fullmatch(r"[A-Z]{2,25}", w):
                words.add(w)
    with open(path, "wb") as f:
        f.write(("\n".join(sorted(words)) + "\n").encode("cp1252"))
    return len(words)


def batch(args, grid, wordlist):
    res = subprocess.run([args.batch, grid, wordlist, "--seeds", str(args.seeds), "--limit-ms",
                          str(args.cpu_limit * 1000)],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    m = BATCH.search(res.stdout.decode())
    if not m:
        sys.exit("propagate_batch: " + res.stdout.decode() + res.stderr.decode())
    return (int(m.group(1)), int(m.group(2)), float(m.group(3)), float(m.group(4)),
            float(m.group(5)), float(m.group(6)))


def kq_process(args, grid, wordlist, seed, words, clues, scratch):
    cmd = [args.kq, "fill", grid, "--dict", wordlist, "--strategy", "propagate", "--seed",
           str(seed), "--quiet"]
    rc, cpu, out = fill_qxw.child_cpu(cmd, args.cpu_limit + 5)
    if rc != 0:
        return False, cpu
    raw = os.path.join(scratch, "kq.raw")
    with open(raw, "wb") as f:
        f.write(out)
    try:
        check_raw.check_raw(raw, words, clues)
    except check_raw.CheckFailure as e:
        sys.exit("kq fill of %s seed %d fails the check: %s" % (grid, seed, e))
    return True, cpu


def qxw_process(args, grid, plain, deck_path, words, model, scratch, limit):
    rc, cpu, out = fill_qxw.child_cpu([generate_qxw.QXW, "-b", "-d", plain, deck_path], limit)
    if rc != 0:
        return False, cpu
    width, height, clues = model
    raw = os.path.join(scratch, "qxw.raw")
    try:
        with open(raw, "wb") as f:
            f.write(fill_qxw.qxw_grid(width, height, clues, out).encode("cp1252"))
        check_raw.check_raw(raw, words, model)
    except check_raw.CheckFailure as e:
        sys.exit("qxw fill of %s fails the check: %s" % (grid, e))
    return True, cpu


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--kq", default=os.path.join(ROOT, "build/builder/cli/kq"))
    ap.add_argument("--batch", default=os.path.join(ROOT, "build/bench/propagate_batch"))
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--pairs", type=int, default=5)
    ap.add_argument("--qxw-fills", type=int, default=20)
    ap.add_argument("--cpu-limit", type=int, default=20)
    ap.add_argument("--list", action="append", default=[],
                    help="NAME=PATH (default: german and mid_143)")
    ap.add_argument("grids", nargs="+")
    args = ap.parse_args()
    if not os.access(generate_qxw.QXW, os.X_OK):
        sys.exit("qxw is not installed (apt-get install qxw)")

    with tempfile.TemporaryDirectory() as scratch:
        lists = [tuple(item.split("=", 1)) for item in args.list]
        if not lists:
            german = os.path.join(scratch, "german.txt")
            n = german_list(german)
            print("german: %d words from /usr/share/dict/ngerman" % n)
            lists = [("german", german), ("mid_143", os.path.join(ROOT, "data", "mid_143.dic"))]
        load_deck = os.path.join(scratch, "load.qxd")
        with open(load_deck, "w") as f:
            f.write("0 1\n")
        print("| list | grid | lights | filled | median ms | p90 ms | p99 ms | fills/cpu-s "
              "| kq process s | qxw process s | qxw:kq process | qxw filled | qxw fill s "
              "| qxw fill : kq median |")
        print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
        for name, path in lists:
            words = kqformats.read_word_list(path)
            plain = os.path.join(scratch, name + ".plain.txt")
            with open(plain, "wb") as f:
                f.write(("\n".join(sorted(words)) + "\n").encode("cp1252"))
            for grid in args.grids:
                model = kqformats.read_model_clues(grid)
                deck, lights = generate_qxw.deck_for(grid)
                deck_path = os.path.join(scratch, "grid.qxd")
                with open(deck_path, "w") as f:
                    f.write(deck)
                filled, seeds, med, p90, p99, rate = batch(args, grid, path)
                kq_cpu, qxw_cpu = [], []
                for i in range(args.pairs):
                    ok, cpu = kq_process(args, grid, path, i + 1, words, model, scratch)
                    kq_cpu.append(cpu if ok else float("nan"))
                    ok, cpu = qxw_process(args, grid, plain, deck_path, words, model, scratch,
                                          args.cpu_limit + 1)
                    qxw_cpu.append(cpu if ok else float(args.cpu_limit + 1))
                loads = [fill_qxw.child_cpu([generate_qxw.QXW, "-b", "-d", plain, load_deck],
                                            args.cpu_limit)[1] for _ in range(3)]
                load = statistics.median(loads)
                net = []
                for _ in range(args.qxw_fills):
                    ok, cpu = qxw_process(args, grid, plain, deck_path, words, model, scratch,
                                          args.cpu_limit + 1)
                    net.append(max(cpu - load, 1e-3) if ok else float(args.cpu_limit))
                qxw_ok = sum(1 for v in net if v < args.cpu_limit)
                kq_p = statistics.median(kq_cpu)
                qxw_p = statistics.median(qxw_cpu)
                qxw_net = statistics.median(net)
                bound = ">=" if qxw_ok * 2 <= len(net) else ""
                print("| %s | %s | %d | %d/%d | %.3f | %.3f | %.3f | %.0f | %.3f | %.3f | %.1f "
                      "| %d/%d | %.3f | %s%.0f |" % (
                          name, os.path.basename(grid), lights, filled, seeds, med, p90, p99,
                          rate, kq_p, qxw_p, qxw_p / kq_p, qxw_ok, len(net), qxw_net, bound,
                          qxw_net * 1000 / med))
                sys.stdout.flush()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Raw crosswords per minute: `kq generate` against qxw's batch filler on the same grids and
the same word list, measured in one run, with the ratio.

  bench/generate_qxw.py [--kq KQ] [-n N] [--qxw-fills K] [--runs R] TEMPLATE...

For each template (a name such as model1.skb is looked for in data/): kq makes N raw
crosswords R times (median rate); qxw (Debian package qxw, /usr/games/qxw -b) fills the
model's grid K times, each fill a process of its own with the template's dictionary given as a
plain list, the answers unique (.UNIQUE 1) and the fill randomised (.RANDOM 1). Rates are per
minute of processor time (the children's user + system time), so the load of a shared machine
does not enter them; kq's wall-clock rate is shown too. Both processes load the dictionary:
kq once per run of N crosswords, qxw once per fill, so the processor time of a qxw process that
only loads it (a one-light deck) is measured too and taken off. What differs: kq seeds two
random letters and follows its walk with its search parameters; qxw fills the lights in its
own order.
"""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import kqformats  # noqa: E402

QXW = "/usr/games/qxw"


def template_values(path):
    values = {}
    with open(path, "rb") as f:
        for line in f.read().decode("cp1252").splitlines():
            if "=" in line:
                k, v = line.split("=", 1)
                values[k.strip().lower()] = v.strip()
    return values


def deck_for(model_path):
    """A qxw deck: one line per across or down run of two or more letter cells."""
    width, height, clues = kqformats.read_model_clues(model_path)
    rows = ["".join("#" if (x, y) in clues else "." for x in range(width)) for y in range(height)]
    lines = [".UNIQUE 1", ".RANDOM 1"]
    for x, y, direction, text in kqformats.runs(rows):
        cells = [(x + i, y) if direction == 0 else (x, y + i) for i in range(len(text))]
        lines.append(" ".join("%d" % (cy * width + cx) for cx, cy in cells))
    return "\n".join(lines) + "\n", len(lines) - 2


def timed(cmd):
    """(wall seconds, processor seconds, completed process) of one child."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu, result


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--kq", default=os.path.join(ROOT, "build/builder/cli/kq"))
    ap.add_argument("-n", type=int, default=50, help="raw crosswords per kq run")
    ap.add_argument("--qxw-fills", type=int, default=10, help="qxw fills per template")
    ap.add_argument("--runs", type=int, default=3, help="kq runs per template")
    ap.add_argument("templates", nargs="+")
    args = ap.parse_args()
    if not os.access(QXW, os.X_OK):
        sys.exit("qxw is not installed (apt-get install qxw)")

    print("%-12s %6s %12s %12s %12s %12s %8s" % (
        "template", "lights", "kq/wall-min", "kq/cpu-min", "qxw/cpu-min", "qxw load s",
        "kq:qxw"))
    with tempfile.TemporaryDirectory() as scratch:
        for name in args.templates:
            tpl = name if os.sep in name else os.path.join(ROOT, "data", name)
            folder = os.path.dirname(tpl)
            values = template_values(tpl)
            model = os.path.join(folder, values["model"])
            words = kqformats.read_word_list(os.path.join(folder, values["trie"]))
            plain = os.path.join(scratch, "words.txt")
            with open(plain, "wb") as f:
                f.write(("\n".join(words) + "\n").encode("cp1252"))
            deck, lights = deck_for(model)
            deck_path = os.path.join(scratch, "grid.qxd")
            with open(deck_path, "w") as f:
                f.write(deck)
            load_path = os.path.join(scratch, "load.qxd")
            with open(load_path, "w") as f:
                f.write("0 1\n")

            # kq: N raw crosswords per run, median rate over the runs.
            kq_wall, kq_cpu = [], []
            for r in range(args.runs):
                out = os.path.join(scratch, "out%d" % r)
                wall, cpu, res = timed([args.kq, "generate", tpl, "-n", str(args.n), "-o", out,
                                        "--seed", str(2000 + r), "--quiet"])
                if res.returncode != 0:
                    sys.exit("kq failed: " + res.stderr.decode(errors="replace"))
                kq_wall.append(args.n * 60.0 / wall)
                kq_cpu.append(args.n * 60.0 / cpu)
            # qxw: K single fills and K dictionary loads, interleaved.
            fills, loads = [], []
            nice = ["nice", "-n", "19", QXW, "-b", "-d", plain]
            for _ in range(args.qxw_fills):
                _, cpu, res = timed(nice + [deck_path])
                if res.returncode != 0:
                    sys.exit("qxw found no fill (exit %d)" % res.returncode)
                fills.append(cpu)
                _, cpu, _ = timed(nice + [load_path])
                loads.append(cpu)
            load = statistics.median(loads)
            net = max(statistics.median(fills) - load, 1e-3)
            kq_rate = statistics.median(kq_cpu)
            qxw_rate = 60.0 / net
            print("%-12s %6d %12.1f %12.1f %12.1f %12.2f %8.2f" % (
                os.path.basename(tpl), lights, statistics.median(kq_wall), kq_rate, qxw_rate,
                load, kq_rate / qxw_rate))
            sys.stdout.flush()


if __name__ == "__main__":
    main()

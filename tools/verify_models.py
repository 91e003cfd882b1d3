#!/usr/bin/env python3
"""Generates raw crosswords from the ready templates and checks and times them.

  verify_models.py KQ DATADIR [SEEDS] [MODEL...]

For every model (default: all six) and seeds 1..SEEDS (default 9): `kq generate
DATADIR/modelN.skb -n 1 --seed S` into a temporary folder, then tools/check_raw.py on the raw
crossword against the model and the template's dictionary. Prints per model the median, the 90th
percentile and the largest fill time that kq reports (wall-clock time after the dictionary is
loaded; kq runs at idle priority, so on a busy machine this is partly waiting), the CPU time of
the whole kq run and the attempts, and at the end the same figures as a markdown table.
Exits 1 when a run fails or a raw crossword does not pass the check.
"""

import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
import check_raw  # noqa: E402
import kqformats  # noqa: E402

RUN_LIMIT_S = 120
MADE = re.compile(r"made (\d+) raw crosswords? in (\d+) attempts?, ([0-9.]+) s")


def template_keys(path):
    keys = {}
    with open(path, "rb") as f:
        for line in f.read().decode("cp1252").splitlines():
            if "=" in line:
                k, v = line.split("=", 1)
                keys[k.strip()] = v.strip()
    return keys


def percentile90(values):
    """The nearest-rank 90th percentile: the smallest value that at least 90 % of the values
    do not exceed."""
    ordered = sorted(values)
    return ordered[max(0, -(-9 * len(ordered) // 10) - 1)]


def verify(kq, datadir, name, seeds, rows):
    template = os.path.join(datadir, name + ".skb")
    keys = template_keys(template)
    words = kqformats.read_word_list(os.path.join(datadir, keys["Trie"]))
    model = kqformats.read_model_clues(os.path.join(datadir, keys["Model"]))
    times, cpu, attempts = [], [], []
    for seed in range(1, seeds + 1):
        with tempfile.TemporaryDirectory() as out:
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            proc = subprocess.run([kq, "generate", template, "-n", "1", "--seed", str(seed),
                                   "-o", out, "--quiet"], capture_output=True, text=True,
                                  timeout=RUN_LIMIT_S, cwd=datadir)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu.append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
            m = MADE.search(proc.stdout + proc.stderr)
            raws = [os.path.join(out, f) for f in os.listdir(out)]
            if proc.returncode != 0 or not m or len(raws) != 1:
                print(f"{name} seed {seed}: kq failed: {proc.stdout}{proc.stderr}")
                rows.append(f"| {name} | failed (seed {seed}) | | | | |")
                return False
            try:
                check_raw.check_raw(raws[0], words, model)
            except check_raw.CheckFailure as e:
                print(f"{name} seed {seed}: {e}")
                rows.append(f"| {name} | check failed (seed {seed}) | | | | |")
                return False
            attempts.append(int(m.group(2)))
            times.append(float(m.group(3)))
    print(f"{name}: {seeds} raw crosswords OK; fill time median {statistics.median(times):.2f} s,"
          f" 90th percentile {percentile90(times):.2f} s, max {max(times):.2f} s; CPU time of the whole run (dictionary load included)"
          f" median {statistics.median(cpu):.2f} s, max {max(cpu):.2f} s; attempts median"
          f" {statistics.median(attempts):g}, max {max(attempts)} ({keys['Trie']})")
    rows.append(f"| {name} | {seeds}/{seeds} | {statistics.median(times):.2f} / "
                f"{percentile90(times):.2f} / {max(times):.2f} | {statistics.median(cpu):.2f} / "
                f"{percentile90(cpu):.2f} / {max(cpu):.2f} | {statistics.median(attempts):g} / "
                f"{max(attempts)} | {keys['Trie']} |")
    return True


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    kq, datadir = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    seeds = int(argv[3]) if len(argv) > 3 else 9
    names = argv[4:] or [f"model{n}" for n in range(1, 7)]
    rows = []
    ok = all([verify(kq, datadir, name, seeds, rows) for name in names])
    print()
    print("| Model | Raw crosswords checked | Fill time (s) median / 90th pct. / max "
          "| CPU time of the run (s) median / 90th pct. / max | Attempts median / max "
          "| Dictionary |")
    print("|---|---|---|---|---|---|")
    print("\n".join(rows))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))

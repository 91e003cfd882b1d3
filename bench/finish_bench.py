#!/usr/bin/env python3
"""Processor time of `kq finish` on an 18x15 raw crossword, whole process, against peers.

    bench/finish_bench.py [--kq build/builder/cli/kq] [--runs 21] [--raw FILE]

Without --raw, the raw crossword is made first: model 4 (18 by 15), `kq generate model4.skb
--seed 5 --strategy propagate`. Each command runs RUNS times, the commands in turn (A B C A B C
...), after one warm-up run each; a run's processor time is user + system of the finished
process (posix_spawn, wait4), so that the figures do not depend on the machine's load the way wall time
does. Printed: median, minimum and maximum per command, and the median ratio of each command
to `kq finish ... -o OUT.ipuz` (the same pipeline without the typesetting) taken pair by pair.
The person's clue file is kept out: XDG_DATA_HOME points to an empty folder.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile


def cpu_ms(argv, env):
    # posix_spawn, not fork: a forked copy of this interpreter would add its own page faults
    # to every run's figure.
    pid = os.posix_spawnp(argv[0], argv, env, file_actions=[
        (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
        (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(argv)}")
    return (usage.ru_utime + usage.ru_stime) * 1000.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kq", default="build/builder/cli/kq")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--raw")
    args = parser.parse_args()
    kq = os.path.abspath(args.kq)
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_CACHE_HOME=os.path.join(work, "cache"))
        raw = args.raw
        if raw is None:
            subprocess.run([kq, "generate", "model4.skb", "-n", "1", "-o", "raw", "--seed", "5",
                            "--strategy", "propagate", "--quiet"], cwd=work, env=env,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            raw = os.path.join(work, "raw", sorted(os.listdir(os.path.join(work, "raw")))[0])
        raw = os.path.abspath(raw)
        with open(raw, encoding="cp1252") as f:
            size = f.readline().split()
        commands = {
            "kq finish -o .pdf": [kq, "finish", raw, "-o", os.path.join(work, "out.pdf")],
            "kq finish -o .svg": [kq, "finish", raw, "-o", os.path.join(work, "out.svg")],
            "kq finish -o .ipuz": [kq, "finish", raw, "-o", os.path.join(work, "out.ipuz")],
            "kq --version": [kq, "--version"],
            "true": ["true"],
        }
        times = {name: [] for name in commands}
        for name, argv in commands.items():
            cpu_ms(argv, env)  # warm-up
        for _ in range(args.runs):
            for name, argv in commands.items():
                times[name].append(cpu_ms(argv, env))
    base = times["kq finish -o .ipuz"]
    print(f"raw crossword {os.path.basename(raw)} ({size[0]} x {size[1]}), {args.runs} runs each")
    print(f"{'command':22} {'median ms':>10} {'min':>7} {'max':>7} {'ratio to .ipuz':>15}")
    for name, values in times.items():
        ratio = statistics.median(v / b for v, b in zip(values, base) if b > 0)
        print(f"{name:22} {statistics.median(values):10.1f} {min(values):7.1f} "
              f"{max(values):7.1f} {ratio:15.2f}")


if __name__ == "__main__":
    main()

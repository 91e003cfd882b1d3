#!/usr/bin/env python3
"""Times `kq anagram` against the Debian anagram finders `an` and `wordplay`.

All three read the same plain word list and run with the same limits (minimum word length,
maximum words, number of answers); each command is run several times in turn and the
medians of wall and CPU time are compared as ratios (peer / kq, above 1 = kq faster).

  bench/anagram_compare.py --kq build/builder/cli/kq [--runs 5]

Needs: apt-get install an wordplay wamerican. The German list is the bundled Grosse.dic
decoded to plain text, restricted to words of A-Z (the peers know no umlauts); kq is also
timed on the full Grosse.dic.
"""
import argparse
import os
import re
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
MIN_LEN, MAX_WORDS, ANSWERS = 3, 3, 2000

INPUTS = {
    "german": [("short", "Otto Lilienthal"), ("medium", "Johann Wolfgang von Goethe"),
               ("sentence", "Der Fuchs springt ueber den faulen Hund")],
    "english": [("short", "Albert Einstein"), ("medium", "Florence Nightingale"),
                ("sentence", "the quick brown fox jumps over the lazy dog")],
}


def decode_dic(path):
    """Words of a coded dictionary file (marker 0x3D, two bytes per character)."""
    raw = open(path, "rb").read().replace(b"\r\n", b"\n")
    if b"\x1a" in raw:
        raw = raw[: raw.index(b"\x1a")]
    assert raw[:1] == b"=", path
    bits = (1, 3, 13, 7, 9, 11, 5, 15)  # character bit k is stored in bit bits[k]
    words, cur = [], bytearray()
    for i in range(1, len(raw) - 1, 2):
        w = raw[i] | raw[i + 1] << 8
        c = sum(((w >> b) & 1) << k for k, b in enumerate(bits))
        if c == 0:
            words.append(bytes(cur))
            cur = bytearray()
        else:
            cur.append(c)
    return words


def plain_list(words, path):
    seen, out = set(), []
    for w in words:
        w = w.lower()
        if re.fullmatch(rb"[a-z]{2,25}", w) and w not in seen:
            seen.add(w)
            out.append(w)
    with open(path, "wb") as f:
        f.write(b"\n".join(out) + b"\n")
    return len(out)


def run(cmd, cwd, timeout):
    """Wall and CPU seconds of one shell command and its standard output; None for the times
    when it was stopped after timeout seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t = time.perf_counter()
    p = subprocess.Popen(cmd, shell=True, cwd=cwd, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        out, _ = p.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        out, _ = p.communicate()
        return None, None, out
    wall = time.perf_counter() - t
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu, out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kq", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--timeout", type=float, default=60, help="seconds before a run is stopped")
    ap.add_argument("--words", type=int, default=MAX_WORDS, help="maximum words per line")
    ap.add_argument("--lists", default="german,english", help="which lists to run")
    args = ap.parse_args()
    max_words = args.words
    kq = os.path.abspath(args.kq)
    an = shutil.which("an") or "/usr/games/an"
    wordplay = shutil.which("wordplay") or "/usr/games/wordplay"
    work = tempfile.mkdtemp(prefix="kq_anagram_cmp_")
    lists = {
        "german": (os.path.join(work, "german.txt"), 2),
        "english": (os.path.join(work, "english.txt"), 10),
    }
    n_de = plain_list(decode_dic(os.path.join(DATA, "Grosse.dic")), lists["german"][0])
    en_words = open("/usr/share/dict/american-english", "rb").read().split(b"\n")
    n_en = plain_list(en_words, lists["english"][0])
    print(f"lists: german {n_de} words (Grosse.dic, A-Z only), english {n_en} words "
          f"(american-english, A-Z only); min length {MIN_LEN}, max words {max_words}, "
          f"answers {ANSWERS} (kq writes answers + 1 lines)\n")

    def commands(lst, lang, text):
        q = text.replace("'", "")
        return {
            "kq": f"{kq} anagram '{q}' --dict {lst} --lang {lang} --min {MIN_LEN} "
                  f"--words {max_words} --answers {ANSWERS}",
            "an": f"{an} -d {lst} -m {MIN_LEN} -l {max_words} -n {ANSWERS + 1} '{q}'",
            "wordplay": f"{wordplay} '{q.replace(' ', '')}' -s -n{MIN_LEN} -d{max_words} "
                        f"-f {lst} | head -n {ANSWERS + 1}",
        }

    rows = []
    for name, (lst, lang) in lists.items():
        if name not in args.lists.split(","):
            continue
        for label, text in INPUTS[name]:
            cmds = commands(lst, lang, text)
            if name == "german":
                cmds["kq Grosse.dic"] = (f"{kq} anagram '{text}' --dict {DATA}/Grosse.dic "
                                         f"--lang 2 --min {MIN_LEN} --words {max_words} "
                                         f"--answers {ANSWERS}")
            times = {tool: [] for tool in cmds}
            lines = {}
            stopped = set()
            for _ in range(args.runs):  # interleaved, so load changes hit every tool alike
                for tool, cmd in cmds.items():
                    if tool in stopped:
                        continue
                    wall, cpu, out = run(cmd, work, args.timeout)
                    # kq prints its no-result text when it finds nothing
                    lines[tool] = 0 if out.startswith(b"Kann ") else out.count(b"\n")
                    if wall is None:
                        stopped.add(tool)  # one stop is enough: do not wait again
                    else:
                        times[tool].append((wall, cpu))
            print(f"{name} {label} done", file=sys.stderr)
            med = {}
            for tool, v in times.items():
                if tool in stopped or not v:
                    med[tool] = None
                else:
                    med[tool] = (statistics.median(w for w, _ in v),
                                 statistics.median(c for _, c in v))
            for tool in cmds:
                if med[tool] is None:
                    cells = (f"> {args.timeout * 1000:.0f}", f"> {args.timeout * 1000:.0f}")
                    ratio = (f"> {args.timeout / med['kq'][1]:.0f}"
                             if tool in ("an", "wordplay") and med["kq"] else "")
                    lines_cell = f"{lines[tool]} (stopped)"
                else:
                    cells = (f"{med[tool][0] * 1000:.0f}", f"{med[tool][1] * 1000:.0f}")
                    ratio = (f"{med[tool][1] / med['kq'][1]:.2f}"
                             if tool in ("an", "wordplay") and med["kq"] and med["kq"][1] > 0
                             else "")
                    lines_cell = str(lines[tool])
                rows.append((name, label, tool, lines_cell, cells[0], cells[1], ratio))

    print("| list | input | tool | lines | wall ms (median) | CPU ms (median) | CPU ratio peer/kq |")
    print("|---|---|---|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(str(c) for c in r) + " |")
    shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())

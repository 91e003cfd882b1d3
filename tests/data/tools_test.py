"""Tests of the independent format readers and of the raw crossword checker."""

import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.environ.get("KQ_TOOLS_DIR",
                       os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
sys.path.insert(0, TOOLS)
import check_raw  # noqa: E402
import kqformats  # noqa: E402
import wordlists  # noqa: E402


def write(dirname, name, data):
    path = os.path.join(dirname, name)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("cp1252"))
    return path


def raw_file(rows):
    return "%d\t%d\r\n" % (len(rows[0]), len(rows)) + "".join(r + "\r\n" for r in rows)


class CodedDictionaryTest(unittest.TestCase):
    def test_known_encoding_of_a_letter(self):
        # 'A' = 0x41: bit 0 -> bit 1, bit 6 -> bit 5; no filler gives 0x0022, low byte first.
        self.assertEqual(kqformats.encode_char(0x41, 0), b"\x22\x00")
        self.assertEqual(kqformats.decode_char(0x22 | 0x55, 0x00 | 0x55), 0x41)

    def test_round_trip_through_the_text_stream(self):
        words = ["AB", "ÄRGER", "MASSE", "ZZZZZZZZZZZZZZZZZZZZZZZZZ"]
        # Many seeds, so that filler bits also produce 0x0A bytes that the stream doubles.
        for seed in range(40):
            data = kqformats.encode_coded(words, seed)
            self.assertEqual(kqformats.decode_coded(data), words)

    def test_truncated_last_record_is_dropped(self):
        data = kqformats.encode_coded(["AB", "CD"], seed=3)
        self.assertEqual(kqformats.decode_coded(data[:-2]), ["AB"])
        self.assertEqual(kqformats.decode_coded(data[:-1]), ["AB"])

    def test_plain_and_coded_lists_read_alike(self):
        with tempfile.TemporaryDirectory() as d:
            plain = write(d, "w.txt", "ab\r\nBär x\r\nQ\r\nMASSE\x01\r\n")
            coded = write(d, "w.dic", kqformats.encode_coded(["AB", "BÄR", "MASSE"]))
            expected = {"AB", "BÄR", "MASSE"}
            self.assertEqual(kqformats.read_word_list(plain), expected)
            self.assertEqual(kqformats.read_word_list(coded), expected)


class WordListRuleTest(unittest.TestCase):
    def test_letters_of_each_alphabet(self):
        # (alphabet, source word, crossword form or the drop reason's index)
        cases = [
            ("swedish", "åsnans", "ÅSNANS"), ("swedish", "armé", "ARME"),
            ("swedish", "Ålänning", "ÅLÄNNING"),
            ("swedish", "á", 1), ("swedish", "Ångström", "ÅNGSTRÖM"),
            ("swedish", "sáng", 1), ("swedish", "façade", 1), ("swedish", "ta'", 0),
            ("danish", "blåbær", "BLÅBÆR"), ("danish", "Müller", "MULLER"),
            ("danish", "smörgås", 1), ("danish", "ærø-kage", 0),
            ("spanish", "canción", "CANCION"), ("spanish", "Ñandú", "ÑANDU"),
            ("spanish", "pingüino", "PINGUINO"), ("spanish", "straße", 1),
            ("english", "café", "CAFE"), ("english", "doesn't", 0), ("english", "señor", 1),
            ("english", "a", 2), ("english", "x" * 26, 3),
            ("icelandic", "þjóð", "ÞJÓÐ"), ("icelandic", "Ísafjörður", "ÍSAFJÖRÐUR"),
            ("icelandic", "cirkus", 1), ("icelandic", "wow", 1), ("icelandic", "zeta", 1),
        ]
        for alphabet, word, expected in cases:
            with self.subTest(alphabet=alphabet, word=word):
                form, reason = wordlists.alphabet_form(word, wordlists.READS_AS[alphabet])
                self.assertEqual(form if form is not None else reason, expected)

    def test_scores_and_the_scored_list(self):
        senses = {"HUS": 3}
        self.assertEqual(wordlists.form_senses("HUSET", senses, ["ET", ""], [""]), 3)
        self.assertEqual(wordlists.word_score(3, 0), 80)
        self.assertEqual(wordlists.word_score(9, 0), 100)
        self.assertEqual([wordlists.word_score(0, k) for k in (0, 1, 2)], [50, 40, 30])
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "x.txt")
            wordlists.write_scored(path, [("HUSET", 80), ("ÅR", 50)], True)
            with open(path, "rb") as f:
                self.assertEqual(f.read(), b"HUSET;80\r\n")


MODEL_WRITTEN = (
    "3\t2"
    "\nBEGIN\t0"
    "\n\tLEDEORD\t\"Ein \nHinweis\"" + "\t45.0000\t0\t0.360000\t-0.100000" * 10 + "\t1\t1"
    "\n\tBOGSTAV\t\" \"\t45.0000\t0\t0.360000\t0.00000\t0.00000\t1\t1"
    "\n\tBOGSTAV\t\"\"\"\t45.0000\t0\t0.360000\t0.00000\t0.00000\t1\t1"
    "\nEND\t0"
    "\nBEGIN\t1"
    "\n\tBOGSTAV\t\"A\"\t45.0000\t0\t0.360000\t0.00000\t0.00000\t1\t1"
    "\n\tBOGSTAV\t\" \"\t45.0000\t0\t0.360000\t0.00000\t0.00000\t1\t1"
    "\n\tLEDEORD\t\"\"" + "\t45.0000\t0\t0.360000\t-0.100000" * 10 + "\t0\t0"
    "\nEND\t1").replace("\n", "\r\n")


class ModelReaderTest(unittest.TestCase):
    def test_written_and_picture_forms(self):
        cases = [
            ("written", MODEL_WRITTEN, {(0, 0), (2, 1)}),
            ("picture", "3 2\r\n#a+\r\nÄ.#\r\n", {(0, 0), (1, 1), (2, 1)}),
        ]
        with tempfile.TemporaryDirectory() as d:
            for name, text, clues in cases:
                with self.subTest(name):
                    path = write(d, name + ".ktd", text)
                    self.assertEqual(kqformats.read_model_clues(path), (3, 2, clues))


class CheckRawTest(unittest.TestCase):
    WORDS = "AB\r\nCD\r\nACY\r\nBD\r\nXY\r\n"
    MODEL = "3 3\r\n#++\r\n#++\r\n++#\r\n"

    def run_check(self, rows, model=True):
        with tempfile.TemporaryDirectory() as d:
            words = write(d, "words.txt", self.WORDS)
            raw = write(d, "x3_000.003", raw_file(rows))
            model_path = write(d, "m.ktd", self.MODEL) if model else "-"
            proc = subprocess.run(
                [sys.executable, os.path.join(TOOLS, "check_raw.py"), model_path, words, raw],
                capture_output=True, text=True)
            return proc.returncode, proc.stderr

    def test_faults_are_found(self):
        cases = [
            ("valid", ["#AB", "#CD", "XY#"], 0, ""),
            ("empty cell", ["#AB", "#C ", "XY#"], 1, "is empty"),
            ("not a word", ["#AB", "#CE", "XY#"], 1, "'CE' is not in the word list"),
            ("clue moved", ["#AB", "#CD", "X#Y"], 1, "letter cell in the model"),
            ("clue filled", ["AAB", "#CD", "XY#"], 1, "clue cell in the model"),
            ("wrong size", ["#AB", "#CD"], 1, "size 3x2"),
        ]
        for name, rows, code, message in cases:
            with self.subTest(name):
                rc, err = self.run_check(rows)
                self.assertEqual(rc, code, err)
                self.assertIn(message, err)

    def test_runs_and_duplicates(self):
        # Down runs BD/BD repeat; single letters are not words and are not checked.
        with tempfile.TemporaryDirectory() as d:
            raw = write(d, "r", raw_file(["AB#", "#B#", "#D#", "AB#"]))
            words = {"AB", "BBD"}
            with self.assertRaisesRegex(check_raw.CheckFailure, "'AB' occurs twice"):
                check_raw.check_raw(raw, words)
            raw = write(d, "r2", raw_file(["AB#", "#BQ", "#D#"]))
            check_raw.check_raw(raw, {"AB", "BBD", "BQ"})

    def test_truncated_raw_file_is_a_failure_not_a_crash(self):
        with tempfile.TemporaryDirectory() as d:
            for name, text in [("rows", "3\t3\r\n#AB\r\n"), ("header", "3 3\r\n"),
                               ("empty", "")]:
                with self.subTest(name):
                    raw = write(d, name, text)
                    with self.assertRaises(check_raw.CheckFailure):
                        check_raw.check_raw(raw, {"AB"})

if __name__ == "__main__":
    unittest.main()

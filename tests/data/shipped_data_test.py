"""Checks of the files shipped in data/: the limits the builder's readers put on them and the
promises data/README.md makes about them."""

import os
import re
import sys
import unittest

TOOLS = os.environ.get("KQ_TOOLS_DIR",
                       os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
DATA = os.environ.get("KQ_SOURCE_DATA_DIR",
                      os.path.join(os.path.dirname(__file__), "..", "..", "data"))
sys.path.insert(0, TOOLS)
import kqformats  # noqa: E402
import make_models  # noqa: E402

GERMAN_NESTED = ["Mini", "Kleine", "mid_135", "mid_143", "Grosse"]
# Every language's dictionary: language number, its letters, the code of its model 4 template.
LANGUAGE_DICTIONARIES = {"dksort": (0, "A-ZÆØÅ", "da"), "svensk": (3, "A-ZÄÖÅ", "sv"),
                         "norsk": (4, "A-ZÆØÅ", "no"), "islensk": (5, "ABD-PR-VXYÁÐÞÉÓÆÖÚÝÍ", "is"),
                         "espanol": (9, "A-ZÑ", "es"), "english": (10, "A-Z", "en")}
MODEL_SIZES = {"model1": (10, 10), "model2": (10, 13), "model3": (19, 25),
               "model4": (18, 15), "model5": (13, 10), "model6": (10, 24)}


def data_path(name):
    return os.path.join(DATA, name)


def read_bytes(name):
    with open(data_path(name), "rb") as f:
        return f.read()


class DictionaryFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.words = {}
        for name in GERMAN_NESTED + ["Umlaud", "dksort"]:
            cls.words[name] = kqformats.decode_coded(read_bytes(name + ".dic"))

    def test_words_are_clean(self):
        letters = {"Umlaud": "A-ZÄÖÜß", "dksort": "A-ZÆØÅ"}
        for name, words in self.words.items():
            with self.subTest(name):
                pattern = re.compile("[%s]{2,25}" % letters.get(name, "A-Z"))
                bad = [w for w in words if not pattern.fullmatch(w)]
                self.assertEqual(bad[:5], [])
                self.assertEqual(len(words), len(set(words)), "duplicates")

    def test_smaller_german_lists_nest_in_larger_ones(self):
        for small, large in zip(GERMAN_NESTED, GERMAN_NESTED[1:]):
            with self.subTest(small=small, large=large):
                self.assertLess(len(self.words[small]), len(self.words[large]))
                self.assertTrue(set(self.words[small]) <= set(self.words[large]))

    def test_every_short_word_is_in_every_german_list(self):
        short = {w for w in self.words["Grosse"] if len(w) <= 4}
        self.assertGreater(len(short), 2000)
        for name in GERMAN_NESTED:
            with self.subTest(name):
                self.assertTrue(short <= set(self.words[name]))


class LanguagesTest(unittest.TestCase):
    def test_every_language_has_a_clean_dictionary_scores_and_a_template(self):
        for name, (number, letters, code) in LANGUAGE_DICTIONARIES.items():
            with self.subTest(name):
                words = kqformats.decode_coded(read_bytes(name + ".dic"))
                self.assertGreaterEqual(len(words), 20000)
                self.assertEqual(len(words), len(set(words)))
                pattern = re.compile("[%s]{2,25}" % letters)
                self.assertEqual([w for w in words if not pattern.fullmatch(w)][:5], [])
                # The scored list beside it: WORT;SCORE lines of its words, none at the default.
                lines = read_bytes(name + ".scores.txt").decode("cp1252").split("\r\n")
                self.assertEqual(lines[-1], "")
                known = set(words)
                for line in lines[:-1]:
                    word, score = line.split(";")
                    self.assertIn(word, known)
                    self.assertTrue(0 <= int(score) <= 100 and int(score) != 50, line)
                keys = ini_section(read_bytes("model4_%s.skb" % code).decode("cp1252"))
                self.assertEqual((keys["Sprog"], keys["Trie"], keys["Model"], keys["Vej"]),
                                 (str(number), name + ".dic", "model4.ktd", "model4.vej"))


class AnagramListsTest(unittest.TestCase):
    def test_lists_load_whole(self):
        # The builder's list keeps 1999 entries (the 1999th is already refused) in 20000 bytes
        # of words and terminators.
        for name in ["verbs.txt", "anaword.txt"]:
            with self.subTest(name):
                data = read_bytes(name)
                self.assertTrue(data.endswith(b"\r\n"))
                self.assertNotIn(b"\n", data.replace(b"\r\n", b""))
                lines = data.decode("cp1252").split("\r\n")[:-1]
                self.assertLessEqual(len(lines), 1998)
                self.assertLessEqual(sum(len(w) + 1 for w in lines), 19999)
                self.assertEqual([w for w in lines if not re.fullmatch("[A-Z]{2,25}", w)], [])
                self.assertEqual(len(lines), len(set(lines)))


def ini_section(text):
    values = {}
    for line in text.split("\r\n"):
        if "=" in line:
            key, value = line.split("=", 1)
            values[key] = value
    return values


class ReadyModelsTest(unittest.TestCase):
    def test_model_files_are_the_writer_output_of_valid_designs(self):
        for name, (width, height) in MODEL_SIZES.items():
            with self.subTest(name):
                picture, _ = make_models.MODELS[name]
                self.assertEqual(make_models.validate(name, picture), [])
                self.assertEqual((len(picture[0]), len(picture)), (width, height))
                expected = make_models.model_text(picture).replace("\n", "\r\n")
                self.assertEqual(read_bytes(name + ".ktd"), expected.encode("cp1252"))
                self.assertFalse(read_bytes(name + ".ktd").endswith(b"\n"))
                w, h, clues = kqformats.read_model_clues(data_path(name + ".ktd"))
                self.assertEqual((w, h), (width, height))

    def test_templates_name_shipped_files(self):
        for name in MODEL_SIZES:
            with self.subTest(name):
                text = read_bytes(name + ".skb").decode("cp1252")
                self.assertTrue(text.startswith("[Skabelon]\r\n"))
                keys = ini_section(text)
                self.assertEqual(keys["Sprog"], "2")
                self.assertEqual(keys["Model"], name + ".ktd")
                self.assertEqual(keys["Vej"], name + ".vej")
                for key in ["Model", "Trie", "Vej", "Parametre"]:
                    self.assertTrue(os.path.isfile(data_path(keys[key])), keys[key])
                self.assertFalse(os.path.isabs(keys["DestDir"]))

    def test_parameter_files(self):
        comments = ["Versions nummer", "procent brug", "saml max ", "blandt max", "AGrclille",
                    "AGtidlille", "AGstortit", "AGantalrcstor"]
        for name in ["Default.par", "default2.par"]:
            with self.subTest(name):
                lines = read_bytes(name).decode("cp1252").split("\r\n")
                self.assertEqual(lines[-1], "")
                self.assertEqual([l.split("\t// ", 1)[1] for l in lines[:-1]], comments)
                self.assertEqual(lines[0].split("\t")[0], "4")

    def test_walks_visit_every_word(self):
        for name in MODEL_SIZES:
            with self.subTest(name):
                picture, _ = make_models.MODELS[name]
                text = read_bytes(name + ".vej").decode("cp1252")
                self.assertTrue(text.startswith("-2 "))
                self.assertTrue(text.endswith("-1 -1 0 0 \r\n"))
                # Completing a complete walk adds nothing.
                _, added = make_models.complete_walk(picture, text)
                self.assertEqual(added, 0)


if __name__ == "__main__":
    unittest.main()

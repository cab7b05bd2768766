"""The rules that turn the ECDICT table into book sources (ecdict_books.py).

    python3 ecdict_books_test.py BOOKGEN_DIR
"""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else "tools/bookgen")
import ecdict_books as eb  # noqa: E402


def meaning(translation, definition="", word="w", counts=None):
    return eb.make_meaning(word, {"translation": translation, "definition": definition},
                           counts or {})


class Meanings(unittest.TestCase):
    def test_translation_becomes_the_concise_form(self):
        cases = [
            # labels merge into one set; senses dedupe across merged lines
            ("vt. 放弃, 抛弃\\nvi. 放弃, 投降", "v. 放弃，抛弃，投降"),
            ("a. 轻的\\nad. 轻地", "adj. 轻的；adv. 轻地"),
            ("pl. 剪刀", "n. 剪刀"),
            # domain lines, a domain sense under a label, and bracketed remarks go
            ("n. 世界, 地球\\n[法] 世人", "n. 世界，地球"),
            ("art. [计] 累加器, 加法器\\nn. 字母", "n. 字母"),
            ("n. 罩, （布质）面罩, [医]套", "n. 罩，面罩"),
            # senses with Latin letters, inflection notes or over 10 characters go
            ("n. 光盘, DVD光盘, run的过去式, 一种非常非常长的解释性的说明",
             "n. 光盘"),
            # at most three senses in the first part, two in the second
            ("n. 一, 二, 三, 四\\nv. 五, 六, 七", "n. 一，二，三；v. 五，六"),
            # an unlabelled line takes the English definitions' label
            ("使吃惊, 使惊奇", "v. surprise someone", "v. 使吃惊，使惊奇"),
            ("不爱社交的", "", "adj. 不爱社交的"),
            # nothing usable
            ("[计] 因特网", ""),
            ("abbr. 首席执行官", ""),
        ]
        for case in cases:
            translation, want = case[0], case[-1]
            definition = case[1] if len(case) == 3 else ""
            with self.subTest(translation=translation):
                self.assertEqual(meaning(translation, definition), want)

    def test_senses_drop_from_the_end_until_the_target_length(self):
        got = meaning("n. 第一个意思, 第二个意思, 第三个意思\\nv. 第四个意思, 第五个意思")
        self.assertLessEqual(len(got), eb.TARGET_LENGTH)
        self.assertTrue(got.startswith("n. 第一个意思"))

    def test_wordnet_counts_order_the_parts_and_drop_a_rare_second(self):
        counts = {"w": {"verb": (40, 10), "noun": (9, 5)}}
        self.assertEqual(meaning("n. 名\\nv. 动", counts=counts), "v. 动；n. 名")
        rare = {"w": {"verb": (40, 10), "noun": (4, 2)}}
        self.assertEqual(meaning("n. 名\\nv. 动", counts=rare), "v. 动")
        # a function word's label given first stays first; interjections go last
        self.assertEqual(meaning("prep. 在\\nadv. 在上", counts={"w": {"adv": (90, 3)}}),
                         "prep. 在；adv. 在上")
        self.assertEqual(meaning("int. 喂\\nn. 名", counts={"w": {"noun": (1, 1)}}),
                         "n. 名；int. 喂")

    def test_checks_name_what_cannot_be_shipped(self):
        cases = [
            ("", "empty meaning"),
            ("n. TV", "Latin-only meaning"),
            ("n. " + "长" * 40, "meaning over 40 characters"),
            ("世界", "meaning without part-of-speech label"),
            ("n. \u4dc0", "meaning not in GBK"),
            ("n. 世界，地球", None),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(eb.check_meaning(text), want)


class Books(unittest.TestCase):
    """A whole run over a small table, word lists and WordNet."""

    HEADER = "word,phonetic,definition,translation,pos,collins,oxford,tag,bnc,frq,exchange,detail,audio\n"

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = self.tmp.name
        self.csv = os.path.join(root, "ecdict.csv")
        rows = [
            ("tooth", "n. 牙齿", "zk", "900", ""),
            ("teeth", "pl. 牙齿", "zk", "0", "0:tooth/1:s"),
            ("reservior", "n. 水库", "zk", "0", ""),
            ("august", "n. 八月", "zk", "0", ""),
            ("internet", "[计] 因特网", "zk", "0", ""),
            ("the", "art. 那", "", "1", ""),
            ("ran", "v. 跑", "", "2", "0:run/1:p"),
            ("Monday", "n. 星期一", "", "3", ""),
        ]
        with open(self.csv, "w", encoding="utf-8") as f:
            f.write(self.HEADER)
            for word, translation, tag, frq, exchange in rows:
                f.write(f'{word},,,"{translation}",,,,{tag},0,{frq},{exchange},,\n')
        self.scowl = os.path.join(root, "scowl")
        os.mkdir(self.scowl)
        with open(os.path.join(self.scowl, "english-words.10"), "w") as f:
            f.write("tooth\nteeth\naugust\nthe\nran\nMonday\ninternet\n")
        with open(os.path.join(self.scowl, "english-words.80"), "w") as f:
            f.write("reservior\n")  # too rare a list to count
        self.wordnet = os.path.join(root, "wordnet")
        os.mkdir(self.wordnet)
        for pos in ("noun", "verb", "adj", "adv"):
            with open(os.path.join(self.wordnet, "index." + pos), "w") as f:
                f.write("  1 licence text\n")
                if pos == "noun":
                    f.write("tooth n 1 0 1 1 00000001\n")
            open(os.path.join(self.wordnet, pos + ".exc"), "w").close()
        self.bookgen = os.path.join(root, "bookgen")
        os.makedirs(os.path.join(self.bookgen, "sources"))

    def tearDown(self):
        self.tmp.cleanup()

    def run_books(self, meanings):
        with open(os.path.join(self.bookgen, "meanings.tsv"), "w", encoding="utf-8") as f:
            f.write(meanings)
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            try:
                eb.main(["ecdict_books.py", self.csv, self.scowl, self.wordnet, self.bookgen])
            except SystemExit as e:
                return out.getvalue(), err.getvalue() + str(e)
        return out.getvalue(), err.getvalue()

    def source(self, book):
        with open(os.path.join(self.bookgen, "sources", book + ".tsv"), encoding="utf-8") as f:
            return f.read()

    def test_a_meaning_the_rules_cannot_make_stops_the_run_and_writes_nothing(self):
        _, err = self.run_books("")
        self.assertIn("zhongkao: internet: empty meaning", err)
        self.assertEqual(os.listdir(os.path.join(self.bookgen, "sources")), [])

    def test_books_leave_out_misspellings_and_inflected_forms_and_take_reviewed_meanings(self):
        out, err = self.run_books("internet\tn. 互联网\naugust\t>August\n")
        self.assertEqual(self.source("zhongkao"),
                         "August\tn. 八月\ninternet\tn. 互联网\ntooth\tn. 牙齿\n")
        self.assertIn("reservior", err)
        self.assertIn("zhongkao: 3 entries; left out: 1 inflected form of a word in the book, "
                      "1 probable misspelling; hand-corrected meanings: 2", out)
        # the frequency book: lower-case lemmas, most frequent first
        self.assertEqual(self.source("top5000"), "the\tart. 那\ntooth\tn. 牙齿\n")
        self.assertIn("top5000: 2 entries; left out: 1 capitalised, 1 inflected form;", out)

    def test_a_word_left_out_by_hand_is_counted(self):
        out, _ = self.run_books("internet\t-\n")
        self.assertIn("1 left out by hand", out)
        self.assertNotIn("internet", self.source("zhongkao"))


if __name__ == "__main__":
    unittest.main()

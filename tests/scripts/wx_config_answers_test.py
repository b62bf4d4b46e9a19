#!/usr/bin/env python3
"""wx-config's kept answers (cmake/wx_config_answers.sh.in), run on a stand-in wx-config: a kept
answer is the stand-in's own, byte for byte, on both outputs and with its status, and is given
without asking it again; a question the index cannot hold gets the stand-in's own answer too."""
import os
import subprocess
import sys
import tempfile
import unittest

TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "wx_config_answers.sh.in")

# Prints quotes, a backslash, a blank line and no final line break, to both outputs, counts its
# runs, and fails with a status of its own.
STAND_IN = r"""#!/bin/sh
echo run >>"$(dirname "$0")/runs"
printf "it's '%s'\n\n back\\slash" "$*"
printf "warning: '%s'" "$1" >&2
exit 3
"""


class KeptAnswers(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = self.folder.name
        self.real = os.path.join(root, "wx-config-real")
        with open(self.real, "w") as file:
            file.write(STAND_IN)
        os.makedirs(os.path.join(root, "answers"))
        with open(TEMPLATE) as file:
            text = file.read()
        for name, value in (("REAL", self.real), ("ANSWERS", os.path.join(root, "answers")),
                            ("STAMP", "0123456789abcdef")):
            text = text.replace(f"@RAVELUND_WX_CONFIG_{name}@", value)
        self.wrapper = os.path.join(root, "wx-config")
        with open(self.wrapper, "w") as file:
            file.write(text)

    def tearDown(self):
        self.folder.cleanup()

    def runs(self):
        try:
            with open(os.path.join(self.folder.name, "runs")) as file:
                return len(file.read().splitlines())
        except FileNotFoundError:
            return 0

    def ask(self, program, words):
        done = subprocess.run(["sh", program] + words, capture_output=True)
        return done.stdout, done.stderr, done.returncode

    def test_a_kept_answer_is_the_stand_ins_own_and_asks_it_once(self):
        for words in (["--cxxflags", "base"], ["--libs", "it's", "a b"], ["--prefix=/usr", "--debug=yes"]):
            with self.subTest(words=words):
                own = self.ask(self.real, words)
                before = self.runs()
                self.assertEqual(self.ask(self.wrapper, words), own)
                self.assertEqual(self.ask(self.wrapper, words), own)
                self.assertEqual(self.runs(), before + 1)
        # Words joined otherwise are another question.
        before = self.runs()
        self.assertEqual(self.ask(self.wrapper, ["--libs", "it's a", "b"]), self.ask(self.real, ["--libs", "it's a", "b"]))
        self.assertEqual(self.runs(), before + 2)

    def test_a_question_holding_a_tab_or_a_line_break_gets_the_stand_ins_own_answer(self):
        for words in (["--libs", "a\tb"], ["--libs", "a\nb"], ["--libs", "a", "b"]):
            with self.subTest(words=words):
                own = self.ask(self.real, words)
                self.assertEqual(self.ask(self.wrapper, words), own)
                self.assertEqual(self.ask(self.wrapper, words), own)

if __name__ == "__main__":
    sys.exit(unittest.main())

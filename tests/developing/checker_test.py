#!/usr/bin/env python3
"""The name checker of DEVELOPING.md on small trees made for each case: what
the tree has passes, and each kind of name the tree lacks is reported."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_names  # noqa: E402

FILES = {
    "src/verbs/taking.cpp": "void TakeNoun(GameParts& g) {}\nconstexpr int kTokens = 1;\n",
    "tests/unit/verbs_test.cpp": "TEST(Taking, TakesTheNoun) {}\nTEST_F(Dropping, DropsIt) {}\n",
    "tests/transcript/CMakeLists.txt": "add_test(NAME transcript.${name}\n",
    "tests/layering/CMakeLists.txt": "add_test(NAME layering.includes\n",
    "tests/transcript/cases/verbs_taking.case": "",
}


class Checker(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)
        for name, text in FILES.items():
            (self.root / name).parent.mkdir(parents=True, exist_ok=True)
            (self.root / name).write_text(text)

    def tearDown(self):
        self.dir.cleanup()

    def faults(self, text):
        return check_names.faults_in(text, check_names.Tree(self.root))

    def test_what_the_tree_has_passes(self):
        text = (
            "Edit `src/verbs/taking.cpp` (`TakeNoun`, `TakeNoun()`, `kTokens`), the folder `src/verbs/`,\n"
            "a case `tests/transcript/cases/*.case`; run `layering.includes`, `transcript.verbs_taking`,\n"
            "`Taking.TakesTheNoun`, `Dropping.*`; `make format` and `--seed 1` are not names.\n"
            "\n"
            "    python3 tests/transcript/cases/verbs_taking.case build/yarne tests/<new>.case\n"
        )
        self.assertEqual(self.faults(text), [])

    def test_each_kind_of_missing_name_is_reported(self):
        cases = [
            ("`src/verbs/giving.cpp`", "no such file or folder"),
            ("`src/*/giving.cpp`", "no such file or folder"),
            ("`GiveNoun`", "no such name in the code"),
            ("`kVerbs`", "no such name in the code"),
            ("`layering.states`", "no such test"),
            ("`Taking.GivesTheNoun`", "no such unit test"),
            ("`Giving.*`", "no such unit test"),
            ("    python3 tests/giving.py", "no such file or folder"),
        ]
        for text, fault in cases:
            with self.subTest(text=text):
                faults = self.faults(text + "\n")
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])

    def test_a_fenced_block_is_read_as_commands(self):
        text = "```\nctest -R GiveNoun\npython3 src/verbs/giving.cpp\n```\n`GiveNoun` outside\n"
        self.assertEqual(
            self.faults(text),
            [
                "line 3: src/verbs/giving.cpp: no such file or folder",
                "line 5: `GiveNoun`: no such name in the code",
            ],
        )


if __name__ == "__main__":
    unittest.main()

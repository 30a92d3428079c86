#!/usr/bin/env python3
"""The include checker itself, on small source trees made for each case."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).with_name("check_includes.py")
sys.path.insert(0, str(CHECKER.parent))
import check_includes  # noqa: E402


def run_checker(files: dict) -> subprocess.CompletedProcess:
    """Writes `files` (path: included header) under a fresh src folder and checks it."""
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        for name, included in files.items():
            path = src / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(f'#include "{included}"\n' if included else "\n", encoding="utf-8")
        return subprocess.run([sys.executable, str(CHECKER), str(src)], capture_output=True, text=True, check=False)


class EngineLayers(unittest.TestCase):
    def test_an_include_from_a_lower_folder_into_a_higher_one_fails(self):
        cases = [
            ("verbs/taking.cpp", "turn/dispatch.h"),
            ("state/game.h", "console/console.h"),
            ("console/output.cpp", "turn/main_loop.h"),
            ("parser/nouns.cpp", "texts/description.h"),
            ("script/actions.cpp", "game/save.h"),
            ("turn/main_loop.cpp", "startup/startup.h"),
            ("creatures/throw.cpp", "script/interpreter.h"),
        ]
        for name, included in cases:
            with self.subTest(file=name, includes=included):
                result = run_checker({name: included, included: ""})
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{name}:1: includes {included}", result.stdout)

    def test_includes_of_the_own_and_lower_folders_pass(self):
        result = run_checker(
            {
                "turn/dispatch.cpp": "verbs/taking.h",
                "verbs/taking.h": "parser/parser.h",
                "parser/parser.h": "state/parts.h",
                "state/parts.h": "world/world.h",
                "world/world.h": "",
                "startup/startup.cpp": "startup/startup.h",
                "startup/startup.h": "",
            }
        )
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_the_engine_may_not_include_the_file_system_or_a_front_end(self):
        for included in ("host/printer.h", "frontend/plain/plain_stream.h"):
            with self.subTest(includes=included):
                result = run_checker({"startup/startup.cpp": included, included: ""})
                self.assertEqual(result.returncode, 1, result.stdout)

    def test_a_folder_without_a_layer_fails(self):
        result = run_checker({"newfolder/thing.cpp": ""})
        self.assertEqual(result.returncode, 1)
        self.assertIn("the folder newfolder has no layer", result.stdout)

    def test_every_engine_folder_may_include_exactly_the_folders_before_it(self):
        engine = check_includes.ENGINE
        for i, folder in enumerate(engine):
            with self.subTest(folder=folder):
                allowed = check_includes.ALLOWED[folder] - check_includes.BASE
                self.assertEqual(allowed, set(engine[: i + 1]))


class ProgramShell(unittest.TestCase):
    def test_the_shell_may_include_the_front_ends_the_file_system_and_the_platform(self):
        result = run_checker(
            {
                "shell/select.cpp": "frontend/terminal/terminal_platform.h",
                "shell/select.h": "host/printer.h",
                "shell/options.h": "platform/run_options.h",
                "shell/ending.cpp": "shell/ending.h",
                "frontend/terminal/terminal_platform.h": "",
                "host/printer.h": "",
                "platform/run_options.h": "",
                "shell/ending.h": "",
            }
        )
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_nothing_below_the_shell_includes_it_and_it_includes_no_engine(self):
        cases = [
            ("frontend/terminal/terminal_platform.cpp", "shell/ending.h"),
            ("frontend/web/web_platform.cpp", "shell/ending.h"),
            ("frontend/plain/plain_platform.cpp", "shell/options.h"),
            ("host/files.cpp", "shell/select.h"),
            ("startup/startup.cpp", "shell/options.h"),
            ("shell/select.cpp", "state/game.h"),
        ]
        for name, included in cases:
            with self.subTest(file=name, includes=included):
                result = run_checker({name: included, included: ""})
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{name}:1: includes {included}", result.stdout)

    def test_the_front_ends_folder_holds_front_ends_only(self):
        result = run_checker(
            {"frontend/select.cpp": "frontend/plain/plain_platform.h", "frontend/plain/plain_platform.h": ""}
        )
        self.assertEqual(result.returncode, 1)
        self.assertIn("frontend/select.cpp: the folder frontend has no layer", result.stdout)


class StateRule(unittest.TestCase):
    """The folders that need only the run's parts reach none of the session."""

    HEADERS = {
        "state/game.h": "state/parts.h",
        "state/additions.h": "",
        "state/parts.h": "state/play.h",
        "state/play.h": "",
        "state/console_state.h": "",
    }

    def check(self, files: dict) -> subprocess.CompletedProcess:
        return run_checker({**self.HEADERS, **files})

    def test_a_parts_folder_that_reaches_the_session_fails(self):
        cases = [
            ({"verbs/taking.cpp": "state/game.h"}, "verbs/taking.cpp: reaches state/game.h"),
            ({"texts/description.cpp": "state/additions.h"}, "texts/description.cpp: reaches state/additions.h"),
            # through a header of a lower folder that includes the session
            (
                {"creatures/throw.cpp": "parser/parser.h", "parser/parser.h": "state/game.h"},
                "creatures/throw.cpp: reaches state/game.h, which the folder creatures may not "
                "(through parser/parser.h > state/game.h)",
            ),
            ({"console/output.cpp": "state/play.h"}, "console/output.cpp: reaches state/play.h"),
            ({"console/output.cpp": "state/parts.h"}, "console/output.cpp: reaches state/parts.h"),
            ({"state/play.h": "state/game.h"}, "state/play.h: reaches state/game.h"),
        ]
        for files, fault in cases:
            with self.subTest(files=files):
                result = self.check(files)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(fault, result.stdout)

    def test_the_parts_and_the_whole_where_each_is_allowed(self):
        result = self.check(
            {
                "verbs/taking.cpp": "state/parts.h",
                "parser/parse.cpp": "state/parts.h",
                "console/output.cpp": "state/console_state.h",
                "turn/main_loop.cpp": "state/game.h",
                "game/save.cpp": "state/game.h",
                "state/random.cpp": "state/game.h",
            }
        )
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_every_engine_folder_is_either_limited_or_says_why_it_sees_the_whole(self):
        for folder in check_includes.ENGINE:
            with self.subTest(folder=folder):
                self.assertNotEqual(folder in check_includes.STATE_REACH, folder in check_includes.SEES_THE_WHOLE)


if __name__ == "__main__":
    unittest.main()

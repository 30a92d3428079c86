#!/usr/bin/env python3
"""The start that fails, at a real terminal (tmux): the exit statuses are
the same as from a pipe, the game's texts stay on the screen and the hint
(the game not found, the demo's place) follows them.

    start_test.py statuses --yarne <path to yarne> --game-dir <directory of LANTERN.*>

Exit code 0 passes, 77 skips (no tmux).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

check = th.check

USAGE = "do not specify any file extension.)"
PATHS = " (A folder before the name, and an extension such as .DAT, are accepted too.)"
MISSING = "YARNE program terminated."


def test_statuses(yarne, game_dir):
    demo = os.path.join(game_dir, "LANTERN")
    cases = [
        # arguments, status, what the terminal shows, what it must not show
        ([], 2, [USAGE, PATHS, "yarne: no game named; to play the demo: yarne "], []),
        (["?"], 0, [USAGE, PATHS], ["yarne:"]),
        (["HELP", "X"], 2, [USAGE, PATHS], ["yarne:"]),
        (["NOSUCH"], 1, [MISSING, "yarne: no game NOSUCH found"], []),
        (["--strict"], 0, [USAGE], [PATHS, "yarne:"]),
        (["--strict", "NOSUCH"], 0, [MISSING], ["yarne:"]),
    ]
    for args, status, shown, hidden in cases:
        with th.TmuxSession() as tmux:
            argv = " ".join([yarne, *args])
            tmux.run_command(f"{argv}; echo status=$?")
            # The line the shell prints after the run (not the typed command).
            screen = tmux.wait_for(lambda s: s.lines_starting("status="), what="the status")
            what = f"yarne {' '.join(args)} at a terminal"
            check(screen.contains(f"status={status}"), f"{what}: not status {status}", screen)
            for text in shown:
                check(screen.contains(text), f"{what}: {text!r} is not shown", screen)
            for text in hidden:
                check(not screen.contains(text), f"{what}: {text!r} is shown", screen)
            if not args:
                check(os.path.isfile(demo + ".DAT"), "the demo is not built")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=["statuses"])
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    args = parser.parse_args()
    return th.run_test("start statuses", test_statuses, os.path.abspath(args.yarne), args.game_dir)


if __name__ == "__main__":
    sys.exit(main())

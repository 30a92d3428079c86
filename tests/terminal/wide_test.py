#!/usr/bin/env python3
"""YARNE in a terminal wider than 80 columns (tmux, 100 x 25) on the demo
game: the status line spans the whole width in its colours, the room, score
and moves in their columns; under --strict it stops at column 80 as the old
program's did.

    wide_test.py --yarne <path to yarne> --game-dir <directory of LANTERN.*>
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402
from game_test import ANSI_BLUE, ANSI_LIGHT_GREY, at_prompt_with_status  # noqa: E402

WIDTH = 100
check = th.check


def status_columns(screen):
    """The columns of row 1 drawn in the status colours."""
    return [i + 1 for i, c in enumerate(screen.cells[0]) if c.fg == ANSI_BLUE and c.bg == ANSI_LIGHT_GREY]


def play(yarne, game_dir, options, columns):
    with th.TmuxSession(width=WIDTH, height=25) as tmux:
        tmux.run_command(f"cd {game_dir}")
        pid = tmux.start_program([yarne, *options, "LANTERN"])
        tmux.wait_for_text("-- Hit <RETURN> to continue --", timeout=20)
        tmux.send_keys("Enter")
        tmux.wait_for_text("Would you like to read the instructions ?")
        tmux.type_text("n")
        tmux.send_keys("Enter")
        screen = tmux.wait_for(at_prompt_with_status("Gatehouse", 0, 0), what="the first prompt")
        tmux.send_keys("Up")
        screen = tmux.wait_for(at_prompt_with_status("Courtyard", 0, 1), what="the courtyard after cursor up")
        shown = status_columns(screen)
        check(
            shown == list(range(1, columns + 1)),
            f"with {options}: the status colours cover columns {shown[:3]}..{shown[-3:]}, " f"not 1..{columns}",
            screen,
        )
        th.quit_game(tmux, pid)


def test(yarne, game_dir):
    play(yarne, game_dir, [], WIDTH)
    play(yarne, game_dir, ["--strict"], 80)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    args = parser.parse_args()
    return th.run_test("terminal.wide", test, os.path.abspath(args.yarne), os.path.abspath(args.game_dir))


if __name__ == "__main__":
    sys.exit(main())

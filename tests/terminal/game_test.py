#!/usr/bin/env python3
"""YARNE itself in a real terminal (tmux, 80 x 25) on the bundled demo game:
the status line shows the room, the score and the moves in its colours after
moves typed with the cursor keys, and the terminal is given back at the end.

    game_test.py --yarne <path to yarne> --game-dir <directory of LANTERN.*>
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

PROMPT = "What Now?"
# The demo game's title file sets the status line to blue on light grey.
ANSI_BLUE, ANSI_LIGHT_GREY = 4, 7


def expected_status(room, score, moves):
    row = list(" " * 50 + "SCORE:" + " " * 9 + "MOVE:" + " " * 10)
    for col, text in ((2, room), (58, str(score)), (72, str(moves))):
        row[col - 1 : col - 1 + len(text)] = text
    return "".join(row).rstrip()


def at_prompt_with_status(room, score, moves):
    status = expected_status(room, score, moves)

    def last_text_row(screen):
        rows = [line.rstrip() for line in screen.text if line.strip()]
        return rows[-1] if rows else ""

    return lambda s: s.row(1).rstrip() == status and last_text_row(s) == PROMPT


check = th.check


def check_status_colours(screen):
    bad = [i + 1 for i, c in enumerate(screen.cells[0][:80]) if not (c.fg == ANSI_BLUE and c.bg == ANSI_LIGHT_GREY)]
    check(not bad, f"status columns {bad[:10]} are not blue on light grey", screen)


def play(yarne, game_dir):
    with th.TmuxSession() as tmux:
        before = tmux.shell_output("stty -g", "stty-before")
        # Played from the session's own folder: the autosave goes there.
        pid = tmux.start_program([yarne, os.path.join(game_dir, "LANTERN")])
        tmux.wait_for_text("-- Hit <RETURN> to continue --", timeout=20)
        tmux.send_keys("Enter")
        tmux.wait_for_text("Would you like to read the instructions ?")
        tmux.type_text("n")
        tmux.send_keys("Enter")

        screen = tmux.wait_for(at_prompt_with_status("Gatehouse", 0, 0), what="the first prompt")
        check(screen.contains("You are in the gatehouse"), "the first room is not described", screen)
        check_status_colours(screen)

        # Cursor up walks north; the move count and the room follow.
        tmux.send_keys("Up")
        screen = tmux.wait_for(at_prompt_with_status("Courtyard", 0, 1), what="the courtyard after cursor up")
        check(screen.contains(PROMPT + " NORTH"), "cursor up did not enter NORTH", screen)
        check_status_colours(screen)

        tmux.send_keys("Down")
        screen = tmux.wait_for(at_prompt_with_status("Gatehouse", 0, 2), what="the gatehouse after cursor down")
        tmux.send_keys("Left")  # no exit west: the move still counts
        screen = tmux.wait_for(at_prompt_with_status("Gatehouse", 0, 3), what="the prompt after cursor left")
        check(screen.contains("You can't go west from here!"), "no message for a wall", screen)
        check_status_colours(screen)

        th.quit_game(tmux, pid)
        screen = tmux.wait_for_text("Your score is")
        after = tmux.shell_output("stty -g", "stty-after")
        check(before == after, f"terminal settings changed: {before!r} -> {after!r}")
        state = tmux.pane_state()
        check(state["alternate_on"] == 0, f"still on the alternate screen: {state}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    args = parser.parse_args()
    return th.run_test("terminal.game", play, os.path.abspath(args.yarne), os.path.abspath(args.game_dir))


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""YARNE on a real terminal (tmux) where it must not draw its screen, or not
yet: --plain, TERM=dumb and an unset TERM give plain text with no escape
sequence at all, and keys with escape sequences typed into --plain's edited
line are decoded as keys; a window smaller than 80 x 24 shows a notice
saying so and
the game goes on once the window is large enough.

    options_test.py TEST --yarne <path to yarne> --game-dir <directory of LANTERN.*>

Tests: plain, plain_keys, printer_note, plain_long_answer, dumb, no_term,
small_window. Exit code 0 passes, 77 skips
(no tmux).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

RETURN_PAUSE = "-- Hit <RETURN> to continue --"
INSTRUCTIONS = "Would you like to read the instructions ?"
PROMPT = "What Now?"


check = th.check


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


# --- plain text on a terminal ---


def play_plain(yarne, game_dir, argv_before, argv_options):
    """Plays a few moves with everything the pane receives recorded; nothing
    of it may be an escape sequence, and the terminal is left as it was."""
    with th.TmuxSession() as tmux:
        before = tmux.shell_output("stty -g", "stty-before")
        record = tmux.path("pane.bytes")
        tmux._tmux("pipe-pane", "-o", f"cat > {record}")
        game = os.path.join(game_dir, "LANTERN")
        pid = tmux.start_program([*argv_before, yarne, *argv_options, game])
        tmux.wait_for_text(RETURN_PAUSE, timeout=20)
        check(tmux.pane_state()["alternate_on"] == 0, "the alternate screen was taken")
        tmux.send_keys("Enter")
        tmux.wait_for_text(INSTRUCTIONS)
        tmux.type_text("n")
        tmux.send_keys("Enter")
        screen = tmux.wait_for_text("You are in the gatehouse")
        tmux.type_text("north")
        tmux.send_keys("Enter")
        screen = tmux.wait_for_text(PROMPT + " NORTH")
        # The terminal does not echo the line: the game does, once.
        check(
            sum(line.count("NORTH") for line in screen.text if PROMPT in line) == 1,
            "the typed line shows more than once",
            screen,
        )
        check(
            not any(line.strip().lower() == "north" for line in screen.text),
            "the terminal echoed the typed line",
            screen,
        )
        th.quit_game(tmux, pid)
        tmux.wait_for_text("Your score is")
        after = tmux.shell_output("stty -g", "stty-after")
        check(before == after, f"terminal settings changed: {before!r} -> {after!r}")
        tmux._tmux("pipe-pane")
        written = read_bytes(record)
        check(b"Your score is" in written, "the recording missed the game's output")
        esc = written.find(b"\x1b")
        check(esc < 0, f"an escape sequence reached the terminal: {written[esc:esc + 40]!r}")


def test_plain(yarne, game_dir):
    play_plain(yarne, game_dir, [], ["--plain"])


def test_dumb(yarne, game_dir):
    play_plain(yarne, game_dir, ["env", "TERM=dumb"], [])


def test_no_term(yarne, game_dir):
    play_plain(yarne, game_dir, ["env", "-u", "TERM"], [])


def start_plain(tmux, yarne, game_dir, options):
    pid = tmux.start_program([yarne, *options, os.path.join(game_dir, "LANTERN")])
    tmux.wait_for_text(RETURN_PAUSE, timeout=20)
    tmux.send_keys("Enter")
    tmux.wait_for_text(INSTRUCTIONS)
    tmux.type_text("n")
    tmux.send_keys("Enter")
    tmux.wait_for_text("You are in the gatehouse")
    return pid


def test_plain_keys(yarne, game_dir):
    # The terminal keeps its line editing, so a key's escape sequence comes
    # inside the line: it is decoded as the key, and ends the line as the
    # full screen does. Cursor-up is NORTH, and what was typed after it is
    # the next line; F7 is INVENTORY.
    with th.TmuxSession() as tmux:
        pid = start_plain(tmux, yarne, game_dir, ["--plain"])
        tmux.send_keys("Up")
        tmux.type_text("get lamp")
        tmux.send_keys("Enter")
        screen = tmux.wait_for_text(PROMPT + " GET LAMP")
        check(screen.contains(PROMPT + " NORTH"), "cursor-up was not NORTH", screen)
        check(screen.contains("A cobbled courtyard"), "NORTH did not walk", screen)
        check(not screen.contains("AGET"), "the escape sequence reached the line", screen)
        tmux.send_keys("F7")
        tmux.send_keys("Enter")
        screen = tmux.wait_for_text(PROMPT + " INVENTORY")
        check(not screen.contains("18~"), "F7's sequence reached the line", screen)
        th.quit_game(tmux, pid)
    # Under --strict every byte is a key, as from a pipe.
    with th.TmuxSession() as tmux:
        pid = start_plain(tmux, yarne, game_dir, ["--plain", "--strict"])
        tmux.send_keys("Up")
        tmux.type_text("get lamp")
        tmux.send_keys("Enter")
        screen = tmux.wait_for_text(PROMPT + " AGET LAMP")
        check(not screen.contains(PROMPT + " NORTH"), "--strict decoded the key", screen)
        th.quit_game(tmux, pid)


# --- the printer's trouble, said to a player at a terminal ---

NOT_READY = " *** Printer is not ready to Print ***"
LINK_NOTE = "[YARNE.PRN could not be opened: it is a link, not a file.]"


def script_with_a_link(yarne, game_dir, options):
    """SCRIPT with a link planted at YARNE.PRN: the screen after it."""
    with th.TmuxSession() as tmux:
        outside = tmux.path("outside")
        os.symlink(outside, tmux.path("YARNE.PRN"))
        pid = tmux.start_program([yarne, *options, os.path.join(game_dir, "LANTERN")])
        tmux.wait_for_text(RETURN_PAUSE, timeout=20)
        tmux.send_keys("Enter")
        tmux.wait_for_text(INSTRUCTIONS)
        tmux.type_text("n")
        tmux.send_keys("Enter")
        tmux.wait_for_text("You are in the gatehouse")
        tmux.type_text("script")
        tmux.send_keys("Enter")
        screen = tmux.wait_for_text(NOT_READY)
        tmux.type_text("look")
        tmux.send_keys("Enter")
        screen = tmux.wait_for_text(PROMPT + " LOOK")
        th.quit_game(tmux, pid)
        check(not os.path.lexists(outside), "a file was made through the link")
        return screen


def test_printer_note(yarne, game_dir):
    # After the printer's own message, one note says why, in the plain text
    # on a terminal and on the full screen; --strict leaves it out.
    for options in (["--plain"], []):
        screen = script_with_a_link(yarne, game_dir, options)
        rows = [line.rstrip() for line in screen.text]
        check(
            NOT_READY in rows and rows[rows.index(NOT_READY) + 1] == LINK_NOTE,
            f"no note after the printer's message with {options}",
            screen,
        )
    screen = script_with_a_link(yarne, game_dir, ["--plain", "--strict"])
    check(not screen.contains("[YARNE.PRN"), "--strict said the note", screen)


def test_plain_long_answer(yarne, game_dir):
    # An answer to a RETURN pause longer than a line: the pause shows none
    # of it on its line, and the game goes on.
    with th.TmuxSession() as tmux:
        pid = tmux.start_program([yarne, "--plain", os.path.join(game_dir, "LANTERN")])
        tmux.wait_for_text(RETURN_PAUSE, timeout=20)
        tmux.type_text("x" * 200)
        tmux.send_keys("Enter")
        screen = tmux.wait_for_text(INSTRUCTIONS)
        shown = "".join(line.rstrip() for line in screen.text)
        after = shown[shown.index(RETURN_PAUSE) + len(RETURN_PAUSE) :]
        echoed = len(after) - len(after.lstrip("x"))
        check(echoed == 0, f"{echoed} characters of the answer shown", screen)
        tmux.type_text("n")
        tmux.send_keys("Enter")
        tmux.wait_for_text("You are in the gatehouse")
        th.quit_game(tmux, pid)


# --- a window smaller than 80 x 24 ---


def check_only_notice(screen, width, height):
    text = (
        f"Window too small ({width} x {height}): please make it at least 80 x 24. "
        "To play in any window, start yarne with --flow; for plain text, with --plain. Ctrl-C leaves."
    )
    shown = " ".join(line.strip() for line in screen.text if line.strip())
    check(shown == text, f"the screen holds more than the notice for {width} x {height}", screen)


def test_small_window(yarne, game_dir):
    with th.TmuxSession(width=60, height=20) as tmux:
        pid = tmux.start_program([yarne, os.path.join(game_dir, "LANTERN")])
        screen = tmux.wait_for_text("Window too small (60 x 20)", timeout=20)
        check_only_notice(screen, 60, 20)
        check(tmux.pane_state()["alternate_on"] == 1, "the notice is not on the game's screen")

        # Large enough: the title screen appears (its pause waited for the
        # window), then play goes on.
        tmux.resize(80, 25)
        screen = tmux.wait_for_text("Distributed by")
        check(not screen.contains("Window too small"), "the notice stayed", screen)
        tmux.wait_for_text(RETURN_PAUSE, timeout=20)
        tmux.send_keys("Enter")
        tmux.wait_for_text(INSTRUCTIONS)
        tmux.type_text("n")
        tmux.send_keys("Enter")
        screen = tmux.wait_for_text("You are in the gatehouse")
        check(screen.row(1).startswith(" Gatehouse"), "no status line", screen)

        # Too narrow during play: the notice; a line typed meanwhile waits,
        # then runs once the window is wide enough again.
        tmux.resize(70, 25)
        screen = tmux.wait_for_text("Window too small (70 x 25)")
        check_only_notice(screen, 70, 25)
        tmux.type_text("north")
        tmux.send_keys("Enter")
        tmux.resize(80, 25)
        screen = tmux.wait_for(lambda s: s.row(1).startswith(" Courtyard"), what="the courtyard after the window grew")
        check(not screen.contains("Window too small"), "the notice stayed", screen)
        check(screen.contains(PROMPT + " NORTH"), "the typed line was lost", screen)
        check(screen.contains("You are in the gatehouse"), "the screen was not drawn again", screen)
        th.quit_game(tmux, pid)
        tmux.wait_for_text("Your score is")
        check(tmux.pane_state()["alternate_on"] == 0, "still on the alternate screen")


TESTS = {
    "plain": test_plain,
    "plain_keys": test_plain_keys,
    "printer_note": test_printer_note,
    "plain_long_answer": test_plain_long_answer,
    "dumb": test_dumb,
    "no_term": test_no_term,
    "small_window": test_small_window,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    args = parser.parse_args()
    return th.run_test(
        f"terminal.{args.test}", TESTS[args.test], os.path.abspath(args.yarne), os.path.abspath(args.game_dir)
    )


if __name__ == "__main__":
    sys.exit(main())

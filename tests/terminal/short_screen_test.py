#!/usr/bin/env python3
"""YARNE in a terminal of 80 x 24, as most terminals open, and smaller.

At 80 x 24 the game plays with the status line on row 1 and a scroll window
one row shorter, and pages one line sooner: every line of a page, of the
title screen and of the key chart is on the screen at some pause. Below
80 x 24 a notice names --plain and Ctrl-C leaves with the terminal as it was
and the game of the last move in the autosave.
With --strict, 80 x 24 is refused as on the old screen and Ctrl-Z is a key.

    short_screen_test.py TEST --yarne <path> --game-dir <dir of LANTERN.*>
                              --builder <path to yarne-build>

Tests: demo, pages, notice, strict. Exit code 0 passes, 77 skips (no tmux).
"""

import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

PAUSE = "-- Hit <RETURN> to continue --"
PROMPT = "What Now?"
INSTRUCTIONS = "Would you like to read the instructions ?"
QUESTION = "Please answer Yes or No:"
HERE = os.path.dirname(os.path.abspath(__file__))
AUTOSAVE = "LANTERN.AUTOSAVE"  # beside the saves: in the folder the game is played from

check = th.check
enter = th.enter
last_text = th.last_text


def moves_shown(screen):
    m = re.search(r"MOVE:\s+(\d+)", screen.row(1))
    return int(m.group(1)) if m else None


def check_short_window(tmux, what):
    state = tmux.pane_state()
    check(
        (state["scroll_region_upper"], state["scroll_region_lower"]) == (1, 23),
        f"{what}: the scroll window is not rows 2..24: {state}",
    )


# --- the demo played at 80 x 24 ---

WALKTHROUGH = [
    "get lamp",
    "wear cloak",
    "n",
    "read plaque",
    "e",
    "get key",
    "w",
    "n",
    "talk to keeper",
    "yes",
    "e",
    "get bread",
    "get poker",
    "w",
    "s",
    "e",
    "feed hound",
    "w",
    "w",
    "light lamp",
    "turn candlestick",
    "unlock chest with key",
    "open chest",
    "get medallion",
    "get flint",
    "u",
    "e",
    "n",
    "e",
    "d",
    "throw poker at spider",
    "get coins",
    "u",
    "w",
    "s",
    "s",
    "drop coins",
    "drop medallion",
    "n",
    "n",
    "u",
    "lumen",
    "light beacon",
]


def until_prompt(tmux, moves, what):
    """Waits for the prompt after `moves` moves, going on at any pause."""
    while True:
        screen = tmux.wait_for(
            lambda s: (last_text(s) == PROMPT and moves_shown(s) == moves) or last_text(s).endswith(PAUSE), what=what
        )
        if last_text(screen) == PROMPT:
            return screen
        tmux.send_keys("Enter")
        tmux.wait_for(lambda s: not last_text(s).endswith(PAUSE), what=f"{what}: past a pause")


def to_first_prompt(tmux):
    tmux.wait_for(lambda s: last_text(s).endswith(PAUSE), timeout=20, what="the intro's pause")
    tmux.send_keys("Enter")
    tmux.wait_for_text(INSTRUCTIONS)
    enter(tmux, "n")
    return tmux.wait_for(lambda s: last_text(s) == PROMPT and moves_shown(s) == 0, what="the first prompt")


def test_demo(yarne, game_dir, builder):
    with th.TmuxSession(width=80, height=24) as tmux:
        before = tmux.shell_output("stty -g", "stty-before")
        tmux.start_program([yarne, os.path.join(game_dir, "LANTERN")])
        screen = to_first_prompt(tmux)
        check(not screen.contains("Window too small"), "80 x 24 was refused", screen)
        check(screen.row(1).startswith(" Gatehouse"), "no status line on row 1", screen)
        check_short_window(tmux, "the first prompt")
        moves = 0
        for command in WALKTHROUGH:
            enter(tmux, command)
            if command == "talk to keeper":
                tmux.wait_for(lambda s: last_text(s).endswith(QUESTION), what="the keeper's question")
                continue
            moves += 1
            if command == "light beacon":
                break
            screen = until_prompt(tmux, moves, f"the prompt after {command!r}")
            check(command == "yes" or screen.contains(f"{PROMPT} {command.upper()}"), f"{command!r} not echoed", screen)
            check(screen.row(1).startswith(" "), "no status line on row 1", screen)
        screen = tmux.wait_for_text("Your score is 65 out of a possible 65 points.")
        check(screen.contains("*** Congratulations. You have won the game. ***"), "not won", screen)
        tmux.wait_for_text("RESTART or QUIT?")
        enter(tmux, "quit")
        after = tmux.shell_output("stty -g", "stty-after")
        check(before == after, f"terminal settings changed: {before!r} -> {after!r}")


# --- pages, the title screen and the key chart at 80 x 24 ---


def build_tall(tmux, builder):
    out = tmux.path("tall")
    os.mkdir(out)
    subprocess.run([builder, "-o", out, os.path.join(HERE, "tall.src")], check=True)
    return out


def pebbles_on(screen):
    return [int(m.group(1)) for line in screen.text for m in [re.search(r"Pebble number (\d+)", line)] if m]


def read_listing(tmux, what):
    """Goes through the pages of the 30 pebbles to the prompt. At each pause
    the page's every line is on the screen: the pebbles shown go on from
    those seen at the pause before, with none missing."""
    seen = 0
    pauses = 0
    while True:
        screen = tmux.wait_for(
            lambda s: (last_text(s).endswith(PAUSE) or last_text(s) == PROMPT) and max(pebbles_on(s), default=0) > seen,
            what=f"the next page of {what}",
        )
        shown = pebbles_on(screen)
        check(min(shown) <= seen + 1, f"{what}: pebbles {seen + 1} to {min(shown) - 1} scrolled away unseen", screen)
        seen = max(shown)
        if last_text(screen) == PROMPT:
            break
        pauses += 1
        check(
            screen.contains("The store, crowded with pebbles.") or pauses > 1,
            f"{what}: the description scrolled away before the first pause",
            screen,
        )
        tmux.send_keys("Enter")
    check(seen == 30, f"{what}: the listing ended at pebble {seen}", screen)
    check(pauses == 1, f"{what}: {pauses} pauses for 31 lines", screen)
    return screen


KEY_CHART_HEAD = ["EXPLAIN KEYS", "You may use a single key to enter many of the most common commands:"]
KEY_CHART = [
    "        FUNCTION KEYS                        CURSOR KEYS",
    "    ┌─────────┬─────────┐     ┌─────────┬─────────┬─────────┬─────────┐",
    "    │    F1   │   F2    │     │  Home   │    ^    │  Pg Up  │    -    │",
    "    │   GET   │  DROP   │     │NORTHWEST│  NORTH  │NORTHEAST│   UP    │",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┤",
    "    │    F3   │   F4    │     │   <--   │         │   -->   │    +    │",
    "    │ EXAMINE │  READ   │     │   WEST  │         │   EAST  │  DOWN   │",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┼─────────┘",
    "    │   F5    │   F6    │     │   End   │    v    │  Pg Dn  │",
    "    │  OPEN   │  CLOSE  │     │SOUTHWEST│  SOUTH  │SOUTHEAST│",
    "    ├─────────┼─────────┤     ├─────────┼─────────┼─────────┘",
    "    │   F7    │   F8    │     │   Ins   │   Del   │",
    "    │INVENTORY│  LOOK   │     │  ENTER  │  EXIT   │",
    "    ├─────────┼─────────┤     └─────────┴─────────┘",
    "    │   F9    │   F10   │",
    "    │  SCORE  │  HELP   │",
    "    └─────────┴─────────┘",
]
TITLE = [f"Title line {i}" for i in range(1, 15)]
CREDITS = [
    "Created using: The Tessmark Adventure Kit, version 1.0",
    "Distributed by",
    "Box 17, Orrin Quay",
    "Lowmarsh, Saltree Vale 4021",
]


def missing(screen, lines):
    shown = [row.strip() for row in screen.text]
    return [line for line in lines if line.strip() not in shown]


def test_pages(yarne, game_dir, builder):
    with th.TmuxSession(width=80, height=24) as tmux:
        game = build_tall(tmux, builder)
        tmux.run_command(f"cd {game}")
        pid = tmux.start_program([yarne, "TALL"])

        # The title of 14 lines and the credits: a pause before the last
        # credit line, with all of the title still on the screen.
        screen = tmux.wait_for(lambda s: last_text(s).endswith(PAUSE), timeout=20, what="the title's pause")
        lost = missing(screen, TITLE + CREDITS[:3])
        check(not lost, f"the title lost {lost} before its pause", screen)
        tmux.send_keys("Enter")
        screen = tmux.wait_for_text(CREDITS[3])
        check(not missing(screen, CREDITS[1:]), "the credits lost a line", screen)

        # The introduction's pause, then the room and its 30 pebbles.
        tmux.wait_for(
            lambda s: s.contains("The pebbles are waiting.") and last_text(s).endswith(PAUSE),
            timeout=20,
            what="the intro's pause",
        )
        tmux.send_keys("Enter")
        screen = read_listing(tmux, "the first description")
        check(screen.row(1).startswith(" Store"), "no status line", screen)
        check_short_window(tmux, "the first prompt")

        # The key chart: a pause after its first lines, then the chart whole.
        tmux.type_text("?")
        screen = tmux.wait_for(
            lambda s: s.contains(KEY_CHART_HEAD[1]) and last_text(s).endswith(PAUSE), what="the key chart's first pause"
        )
        check(
            screen.contains(PROMPT + " " + KEY_CHART_HEAD[0]) and not missing(screen, KEY_CHART_HEAD[1:]),
            "the key chart's first lines are cut",
            screen,
        )
        tmux.send_keys("Enter")
        screen = tmux.wait_for(
            lambda s: s.contains(KEY_CHART[-1]) and last_text(s).endswith(PAUSE), what="the key chart"
        )
        lost = missing(screen, KEY_CHART)
        check(not lost, f"the key chart is not whole: {lost}", screen)
        tmux.send_keys("Enter")
        read_listing(tmux, "LOOK after the key chart")
        th.quit_game(tmux, pid)


# --- below 80 x 24 ---


def notice(width, height, rows):
    return (
        f"Window too small ({width} x {height}): please make it at least 80 x {rows}. "
        "To play in any window, start yarne with --flow; for plain text, with --plain. Ctrl-C leaves."
    )


def check_notice(screen, width, height, rows):
    shown = " ".join(line.strip() for line in screen.text if line.strip())
    check(
        shown == notice(width, height, rows),
        f"the screen holds more or less than the notice for {width} x {height}",
        screen,
    )


def leave_with_ctrl_c(tmux, pid, before, what):
    tmux.send_keys("C-c")
    tmux.wait_until(lambda: not th.process_running(pid), what=f"yarne to leave ({what})")
    screen = tmux.wait_for_text("$ ")
    tmux.run_command("echo status=$?")
    # The answer, not the typed command that asks for it.
    screen = tmux.wait_for(lambda s: any(line.startswith("status=") for line in s.text), what="the exit status")
    check(screen.contains("status=130"), f"{what}: not the status of Ctrl-C", screen)
    after = tmux.shell_output("stty -g", "stty-after")
    check(before == after, f"{what}: terminal settings changed: {before!r} -> {after!r}")
    check(tmux.pane_state()["alternate_on"] == 0, f"{what}: still on the alternate screen")
    tmux.run_command("clear")


def test_notice(yarne, game_dir, builder):
    with th.TmuxSession(width=80, height=23) as tmux:
        before = tmux.shell_output("stty -g", "stty-before")
        game = os.path.join(game_dir, "LANTERN")

        # At start-up, during the title.
        pid = tmux.start_program([yarne, game])
        screen = tmux.wait_for_text("Window too small (80 x 23)", timeout=20)
        check_notice(screen, 80, 23, 24)
        leave_with_ctrl_c(tmux, pid, before, "at start-up")

        # During play: 80 x 24 plays, one row fewer shows the notice; a key
        # typed meanwhile is kept, and Ctrl-C still leaves, with the game of
        # the last move kept in the autosave.
        tmux.resize(80, 24)
        pid = tmux.start_program([yarne, game])
        to_first_prompt(tmux)
        check(not os.path.exists(tmux.path(AUTOSAVE)), "an autosave before the first move")
        enter(tmux, "north")
        tmux.wait_for(lambda s: last_text(s) == PROMPT and moves_shown(s) == 1, what="the courtyard")
        tmux.resize(60, 20)
        screen = tmux.wait_for_text("Window too small (60 x 20)")
        check_notice(screen, 60, 20, 24)
        tmux.type_text("n")
        tmux.resize(80, 24)
        screen = tmux.wait_for(lambda s: last_text(s) == PROMPT + " N", what="the kept key")
        tmux.resize(79, 24)
        tmux.wait_for_text("Window too small (79 x 24)")
        leave_with_ctrl_c(tmux, pid, before, "during play")
        check(os.path.exists(tmux.path(AUTOSAVE)), "no autosave after Ctrl-C at the notice")


# --- --strict ---


def test_strict(yarne, game_dir, builder):
    with th.TmuxSession(width=80, height=24) as tmux:
        pid = tmux.start_program([yarne, "--strict", os.path.join(game_dir, "LANTERN")])
        screen = tmux.wait_for_text("Window too small (80 x 24)", timeout=20)
        check_notice(screen, 80, 24, 25)
        tmux.resize(80, 25)
        to_first_prompt(tmux)
        state = tmux.pane_state()
        check(
            (state["scroll_region_upper"], state["scroll_region_lower"]) == (1, 24),
            f"the scroll window is not rows 2..25: {state}",
        )
        # Ctrl-Z is a key like any other: nothing stops.
        tmux.send_keys("C-z")
        enter(tmux, "look")
        tmux.wait_for(lambda s: last_text(s) == PROMPT and moves_shown(s) == 1, what="the prompt after Ctrl-Z and LOOK")
        with open(f"/proc/{pid}/stat") as f:
            check(f.read().split(")")[-1].split()[0] != "T", "Ctrl-Z stopped the game")
        th.quit_game(tmux, pid)


TESTS = {
    "demo": test_demo,
    "pages": test_pages,
    "notice": test_notice,
    "strict": test_strict,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    parser.add_argument("--builder", required=True)
    args = parser.parse_args()
    return th.run_test(
        f"terminal.80x24.{args.test}",
        TESTS[args.test],
        os.path.abspath(args.yarne),
        os.path.abspath(args.game_dir),
        os.path.abspath(args.builder),
    )


if __name__ == "__main__":
    sys.exit(main())

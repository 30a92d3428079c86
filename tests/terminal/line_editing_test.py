#!/usr/bin/env python3
"""The line editor of today on the demo game in a real terminal (tmux): the
cursor keys edit a typed line, the shortcut keys act on an empty line only,
Escape and Ctrl-U erase, the history, the 80-character limit, the RETURN
pause and the title's wait.

    line_editing_test.py <prompt|question|history|limit|pause|title|wrap|wrap_flow|wrap_plain>
        --yarne <path> --game-dir <dir>
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

PROMPT = "What Now? "
PAUSE = "-- Hit <RETURN> to continue --"
INSTRUCTIONS = "Would you like to read the instructions ?"
SAVE_QUESTION = "Name to save under (1-8 characters, CR to abort):"

check = th.check
enter = th.enter
last_text = th.last_text


def shows_last(tmux, text, what):
    return tmux.wait_for(lambda s: last_text(s) == text, what=what)


def moves(room, count):
    def shown(s):
        row = s.row(1)
        return (
            row.startswith(" " + room) and row.rstrip().endswith(f"MOVE: {count}") and last_text(s) == PROMPT.rstrip()
        )

    return shown


def start(tmux, yarne, game_dir, options=()):
    return tmux.start_program([yarne, *options, os.path.join(game_dir, "LANTERN")])


def to_first_prompt(tmux):
    tmux.wait_for_text(PAUSE, timeout=20)
    tmux.send_keys("Enter")
    tmux.wait_for_text(INSTRUCTIONS)
    enter(tmux, "n")
    tmux.wait_for(moves("Gatehouse", 0), what="the first prompt")


def played(test):
    def run(yarne, game_dir):
        with th.TmuxSession() as tmux:
            pid = start(tmux, yarne, game_dir)
            test(tmux, pid)

    return run


@played
def test_prompt(tmux, pid):
    to_first_prompt(tmux)
    # Left mends a typo: the cursor moves in the line, no WEST is entered.
    tmux.type_text("get lap")
    tmux.send_keys("Left")
    tmux.type_text("m")
    shows_last(tmux, PROMPT + "GET LAMP", "the typo mended")
    tmux.send_keys("Enter")
    screen = tmux.wait_for(moves("Gatehouse", 1), what="the lamp taken")
    check(not screen.contains("WEST"), "Left after text entered WEST", screen)

    # Home, End, Delete and Backspace edit; Page Up after text does nothing.
    tmux.type_text("ook")
    tmux.send_keys("Home")
    tmux.type_text("l")
    tmux.send_keys("PageUp", "End")
    tmux.type_text("x")
    shows_last(tmux, PROMPT + "LOOKX", "home, page up and end")
    tmux.send_keys("BSpace", "Home", "DC")
    shows_last(tmux, PROMPT + "OOK", "backspace and delete")
    tmux.send_keys("Escape")
    shows_last(tmux, PROMPT.rstrip(), "the line erased by Escape")

    # Backspace on an empty line leaves the prompt's blank; Escape does
    # nothing and swallows no key.
    tmux.send_keys("BSpace", "Escape")
    tmux.type_text("x-ray")
    shows_last(tmux, PROMPT + "X-RAY", "minus inside a word")
    tmux.send_keys("C-u")
    shows_last(tmux, PROMPT.rstrip(), "the line erased by Ctrl-U")
    tmux.type_text("a+?")
    shows_last(tmux, PROMPT + "A+?", "plus and question mark after text")
    tmux.send_keys("F8")  # a function key replaces the line and runs
    screen = tmux.wait_for(moves("Gatehouse", 2), what="LOOK from F8")
    check(screen.contains(PROMPT + "LOOK"), "F8 did not enter LOOK", screen)

    # On an empty line the shortcuts: cursor up walks north, Ctrl-U undoes.
    tmux.send_keys("Up")
    screen = tmux.wait_for(moves("Courtyard", 3), what="the courtyard after cursor up")
    check(screen.contains(PROMPT + "NORTH"), "cursor up did not enter NORTH", screen)
    tmux.send_keys("C-u")
    screen = tmux.wait_for(moves("Gatehouse", 2), what="the move undone")
    check(screen.contains(PROMPT + "/UNDO"), "Ctrl-U did not undo", screen)
    tmux.type_text("-")
    screen = tmux.wait_for_text(PROMPT + "UP")
    th.quit_game(tmux, pid)


@played
def test_question(tmux, pid):
    to_first_prompt(tmux)
    enter(tmux, "save")
    tmux.wait_for_text(SAVE_QUESTION)
    tmux.send_keys("Left", "BSpace", "Escape")  # nothing on an empty line
    tmux.type_text("my-g+m")
    shows_last(tmux, SAVE_QUESTION + " MY-G+M", "minus and plus in a file name")
    tmux.send_keys("Left", "BSpace", "Home", "Right", "Right", "DC")
    shows_last(tmux, SAVE_QUESTION + " MYGM", "the file name edited")
    tmux.send_keys("Up")  # no shortcut at a question
    shows_last(tmux, SAVE_QUESTION + " MYGM", "cursor up at a question")
    tmux.send_keys("C-u")
    shows_last(tmux, SAVE_QUESTION, "the name erased by Ctrl-U")
    tmux.send_keys("Enter")  # an empty name: the save is aborted
    tmux.wait_for(lambda s: last_text(s) == PROMPT.rstrip() and s.contains(SAVE_QUESTION), what="the save aborted")
    th.quit_game(tmux, pid)


@played
def test_history(tmux, pid):
    to_first_prompt(tmux)
    for count, line in enumerate(["get lamp", "look", "inventory"], start=1):
        enter(tmux, line)
        tmux.wait_for(moves("Gatehouse", count), what=line)
    tmux.send_keys("C-p")
    shows_last(tmux, PROMPT + "INVENTORY", "Ctrl-P on an empty line")
    tmux.send_keys("C-p", "C-p")
    shows_last(tmux, PROMPT + "GET LAMP", "Ctrl-P three times")
    tmux.send_keys("C-n")
    shows_last(tmux, PROMPT + "LOOK", "Ctrl-N")
    tmux.send_keys("Escape")
    tmux.type_text("g")
    tmux.send_keys("Up")
    shows_last(tmux, PROMPT + "GET LAMP", "the line starting with G")
    tmux.send_keys("Down")
    shows_last(tmux, PROMPT + "G", "back to the text typed")
    tmux.send_keys("BSpace", "C-p", "Enter")
    tmux.wait_for(moves("Gatehouse", 4), what="the recalled line run")
    th.quit_game(tmux, pid)


@played
def test_limit(tmux, pid):
    to_first_prompt(tmux)
    tmux.type_text("k" * 85)
    tmux.type_text("!")  # typed last: it is the mark that all keys were read
    screen = tmux.wait_for(lambda s: "K" * 70 in s.text[-1] + "".join(s.text), what="the long line")
    time.sleep(0.5)
    screen = tmux.capture()
    shown = "".join(line.rstrip() for line in screen.text[1:])
    check(shown.count("K") == 80, f"{shown.count('K')} characters shown, not 80", screen)
    check("!" not in shown, "a character beyond the 80th was shown", screen)
    tmux.send_keys("Enter")
    tmux.wait_for(moves("Gatehouse", 0), what="the long line run")
    th.quit_game(tmux, pid)


@played
def test_pause(tmux, pid):
    tmux.wait_for_text(PAUSE, timeout=20)
    tmux.type_text("xy")
    tmux.send_keys("Left", "BSpace")
    time.sleep(0.5)
    screen = tmux.capture()
    rows = [line.rstrip() for line in screen.text if PAUSE in line]
    check(rows == [" " * 20 + PAUSE], f"keys echoed on the pause's line: {rows}", screen)
    tmux.send_keys("Space")  # Space goes on, as Enter does
    tmux.wait_for_text(INSTRUCTIONS)
    enter(tmux, "n")
    tmux.wait_for(moves("Gatehouse", 0), what="the first prompt")
    th.quit_game(tmux, pid)


@played
def test_title(tmux, pid):
    tmux.wait_for(lambda s: any(line.strip() for line in s.text), what="the title")
    tmux.send_keys("Enter")  # during the title's wait
    tmux.wait_for_text(PAUSE, timeout=20)
    time.sleep(0.5)
    screen = tmux.capture()
    check(not screen.contains(INSTRUCTIONS), "an Enter typed at the title skipped the introduction", screen)
    tmux.send_keys("Enter")
    tmux.wait_for_text(INSTRUCTIONS)
    enter(tmux, "n")
    tmux.wait_for(moves("Gatehouse", 0), what="the first prompt")
    th.quit_game(tmux, pid)


# A line longer than a row, edited across the point where it runs on into
# the next: the keys, and the text the line holds after each.
LONG_LINE = "examine the lamp and the very long description of the old keeper and the gate"
WRAP_EDITS = [
    ["Left"] * 12,
    "xy",
    ["Left"] * 60,
    "q",
    ["End"] + ["Left"] * 9 + ["BSpace"] * 3,
    ["Home"] + ["Right"] * 75 + ["DC"],
]


def edited(text, cursor, keys):
    """The line and cursor after `keys`, as the editor treats them."""
    if isinstance(keys, str):
        for c in keys.upper():
            text, cursor = text[:cursor] + c + text[cursor:], cursor + 1
        return text, cursor
    for key in keys:
        if key == "Left":
            cursor = max(0, cursor - 1)
        elif key == "Right":
            cursor = min(len(text), cursor + 1)
        elif key == "Home":
            cursor = 0
        elif key == "End":
            cursor = len(text)
        elif key == "BSpace" and cursor > 0:
            text, cursor = text[: cursor - 1] + text[cursor:], cursor - 1
        elif key == "DC":
            text = text[:cursor] + text[cursor + 1 :]
    return text, cursor


def typed_rows(screen, prompt, width):
    """The typed line as shown: the rows from the last prompt on, joined."""
    rows = [line.rstrip("\n") for line in screen.text]
    starts = [i for i, row in enumerate(rows) if row.startswith(prompt)]
    if not starts:
        return ""
    return "".join(row.ljust(width) for row in rows[starts[-1] :]).rstrip()


def edit_across_the_wrap(tmux, width):
    """Types the long line, edits it across its wrap and checks what is shown
    after each edit; then runs it and checks that the answer comes below it."""
    text, cursor = LONG_LINE.upper(), len(LONG_LINE)
    tmux.type_text(LONG_LINE)
    for keys in WRAP_EDITS:
        if isinstance(keys, str):
            tmux.type_text(keys)
        else:
            tmux.send_keys(*keys)
        text, cursor = edited(text, cursor, keys)
        want = PROMPT + text
        tmux.wait_for(lambda s: typed_rows(s, PROMPT, width) == want, what=f"the line after {keys!r}: {want!r}")
    # Typed where the cursor is, the next character shows there.
    tmux.type_text("!")
    text, cursor = edited(text, cursor, "!")
    want = PROMPT + text
    tmux.wait_for(lambda s: typed_rows(s, PROMPT, width) == want, what=f"the mark typed at the cursor: {want!r}")
    tmux.send_keys("Enter")
    word = text.split(" ")[0]
    screen = tmux.wait_for_text("I don't understand")
    rows = [line.rstrip() for line in screen.text]
    answer = max(i for i, row in enumerate(rows) if row.startswith("I don't understand"))
    start = max(i for i, row in enumerate(rows[:answer]) if row.startswith(PROMPT))
    shown = "".join(row.ljust(width) for row in rows[start:answer]).rstrip()
    check(shown == PROMPT + text, f"the line was overwritten by its answer: {shown!r}", screen)
    check(word in rows[answer], f"the answer is not about {word}: {rows[answer]!r}", screen)


def test_wrap(yarne, game_dir):
    with th.TmuxSession() as tmux:
        pid = start(tmux, yarne, game_dir)
        to_first_prompt(tmux)
        # At the screen's last row, so that the line's second row scrolls it.
        for count in range(1, 4):
            enter(tmux, "look")
            tmux.wait_for(moves("Gatehouse", count), what=f"look {count}")
        screen = tmux.capture()
        check(screen.text[-1].rstrip() == PROMPT.rstrip(), "the prompt is not on the last row", screen)
        edit_across_the_wrap(tmux, 80)
        th.quit_game(tmux, pid)


def wraps_in_scrollback(options):
    def run(yarne, game_dir):
        with th.TmuxSession(width=50, height=30) as tmux:
            pid = start(tmux, yarne, game_dir, options=options)
            tmux.wait_for_text(PAUSE, timeout=20)
            tmux.send_keys("Enter")
            tmux.wait_for_text(INSTRUCTIONS)
            enter(tmux, "n")
            tmux.wait_for(lambda s: last_text(s) == PROMPT.rstrip(), what="the first prompt")
            edit_across_the_wrap(tmux, 50)
            th.quit_game(tmux, pid)

    return run


TESTS = {
    "prompt": test_prompt,
    "question": test_question,
    "history": test_history,
    "limit": test_limit,
    "pause": test_pause,
    "title": test_title,
    "wrap": test_wrap,
    "wrap_flow": wraps_in_scrollback(("--flow",)),
    "wrap_plain": wraps_in_scrollback(("--plain",)),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    args = parser.parse_args()
    return th.run_test(args.test, TESTS[args.test], args.yarne, args.game_dir)


if __name__ == "__main__":
    sys.exit(main())

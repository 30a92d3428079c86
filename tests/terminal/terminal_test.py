#!/usr/bin/env python3
"""The terminal platform in a real terminal (tmux), driven through termcheck.

    terminal_test.py <test name> --termcheck <path to termcheck>

Test names: status_line, keys, restore, resize. Exit code 0 passes, 77 skips
(no tmux), anything else fails.
"""

import argparse
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

PROMPT = "What Now? "
BOX_CHARS = "┌─┐│└┘├┤┼┬┴"

# PC colours as the terminal shows them (ANSI numbers).
ANSI_RED, ANSI_CYAN, ANSI_LIGHT_GREY, ANSI_BLACK = 1, 6, 7, 0


def status_text(score, moves):
    row = list(" " * 50 + "SCORE:" + " " * 9 + "MOVE:" + " " * 10)

    def put(col, text):
        row[col - 1 : col - 1 + len(text)] = text

    put(2, "Test Room")
    put(58, str(score))
    put(72, str(moves))
    return "".join(row)


def shows_status(moves):
    """The status line for the given move count is on row 1."""
    expected = status_text(moves * 10, moves).rstrip()
    return lambda s: s.row(1).rstrip() == expected


def at_prompt(moves):
    """The program waits at a fresh prompt after `moves` lines were entered."""
    status = shows_status(moves)
    return lambda s: status(s) and any(line.rstrip() == PROMPT.rstrip() for line in s.text)


check = th.check


def start_termcheck(tmux, termcheck):
    pid = tmux.start_program([termcheck])
    screen = tmux.wait_for(at_prompt(0), what="the first prompt")
    return pid, screen


def last_entered(screen):
    """The last LINE= row and the row above it (the prompt with its echo)."""
    for i in range(len(screen.text) - 1, -1, -1):
        if screen.text[i].startswith("LINE="):
            above = screen.text[i - 1].rstrip() if i > 0 else ""
            return screen.text[i].rstrip()[len("LINE=") :], above
    return None, None


# --- status line ---

STATUS_CONFIGS = [
    # name, extra environment, check of a status cell, check of a text cell
    (
        "colour",
        {},
        lambda c: c.fg == ANSI_RED and c.bg == ANSI_LIGHT_GREY and not c.reverse,
        lambda c: c.fg == ANSI_CYAN and c.bg == ANSI_BLACK,
    ),
    (
        "NO_COLOR",
        {"NO_COLOR": "1"},
        lambda c: c.reverse and c.fg is None and c.bg is None,
        lambda c: not c.reverse and c.fg is None and c.bg is None,
    ),
]


def test_status_line(termcheck):
    for name, env, status_cell_ok, text_cell_ok in STATUS_CONFIGS:
        with th.TmuxSession(env=env) as tmux:
            _, screen = start_termcheck(tmux, termcheck)
            state = tmux.pane_state()
            check(state["alternate_on"] == 1, f"[{name}] not on the alternate screen: {state}")
            check(
                (state["scroll_region_upper"], state["scroll_region_lower"]) == (1, 24),
                f"[{name}] scroll region is not rows 2..25: {state}",
            )

            # Thirty lines went through the 24-row window: the first ones
            # scrolled away under the status line, the last ones are there.
            check(not screen.contains("Line 1 of turn 0"), f"[{name}] nothing scrolled", screen)
            check(screen.row(2).startswith("Line "), f"[{name}] row 2 is not window text", screen)
            check(screen.contains("Line 30 of turn 0"), f"[{name}] last line missing", screen)
            check_status_cells(name, screen, status_cell_ok, text_cell_ok)

            # A typed line and more scrolling: row 1 is redrawn, never scrolled.
            for moves in (1, 2, 3):
                tmux.type_text(f"look {moves}")
                tmux.send_keys("Enter")
                screen = tmux.wait_for(at_prompt(moves), what=f"prompt after move {moves}")
            check(last_entered(screen)[0] == "LOOK 3", f"[{name}] wrong line entered", screen)
            check_status_cells(name, screen, status_cell_ok, text_cell_ok)


def check_status_cells(name, screen, status_cell_ok, text_cell_ok):
    status = screen.cells[0]
    check(len(status) >= 80, f"[{name}] status line too short", screen)
    bad = [i + 1 for i, c in enumerate(status) if not status_cell_ok(c)]
    check(
        not bad,
        f"[{name}] status columns {bad[:10]} have the wrong colours: {status[bad[0] - 1] if bad else ''}",
        screen,
    )
    text_row = screen.cells[1]
    check(
        text_row and all(text_cell_ok(c) for c in text_row[:4]),
        f"[{name}] window text has the wrong colours: {text_row[:1]}",
        screen,
    )


# --- keys ---

# (what is pressed, the line entered, the prompt row's echo or None).
# Items are tmux key names, or ("text", literal characters), or
# ("wait", text that must show before going on).
KEY_CASES = [
    (["Up"], "NORTH", "NORTH"),
    (["Down"], "SOUTH", "SOUTH"),
    (["Left"], "WEST", "WEST"),
    (["Right"], "EAST", "EAST"),
    (["Home"], "NORTHWEST", "NORTHWEST"),
    (["End"], "SOUTHWEST", "SOUTHWEST"),
    (["PPage"], "NORTHEAST", "NORTHEAST"),
    (["NPage"], "SOUTHEAST", "SOUTHEAST"),
    (["IC"], "ENTER", "ENTER"),
    (["DC"], "EXIT", "EXIT"),
    (["F1", ("wait", PROMPT + "GET"), ("text", "lamp"), "Enter"], "GET LAMP", "GET LAMP"),
    (["F4", ("wait", PROMPT + "READ"), ("text", "book"), "Enter"], "READ BOOK", "READ BOOK"),
    (["F5", ("wait", PROMPT + "OPEN"), ("text", "door"), "Enter"], "OPEN DOOR", "OPEN DOOR"),
    (["F7"], "INVENTORY", "INVENTORY"),
    (["F10"], "HELP", "HELP"),
    # Esc alone, then Shift+H (code 72): the scan code of cursor up.
    (["Escape", "H"], "NORTH", "NORTH"),
    # Esc and a key without a shortcut empties the line, the screen stays.
    ([("text", "x"), "Escape", "Z", ("text", "ab"), "Enter"], "AB", "XAB"),
    ([("text", "nortx"), "BSpace", ("text", "h"), "Enter"], "NORTH", "NORTH"),
    # Ctrl-C is no key here and does not stop the program.
    (["C-c", ("text", "look"), "Enter"], "LOOK", "LOOK"),
    ([("text", "-")], "UP", "UP"),
]


def press(tmux, items):
    for item in items:
        if isinstance(item, tuple) and item[0] == "text":
            tmux.type_text(item[1])
        elif isinstance(item, tuple) and item[0] == "wait":
            tmux.wait_for_text(item[1])
        else:
            tmux.send_keys(item)


def test_keys(termcheck):
    with th.TmuxSession() as tmux:
        start_termcheck(tmux, termcheck)
        moves = 0
        for items, line, echo in KEY_CASES:
            press(tmux, items)
            moves += 1
            screen = tmux.wait_for(at_prompt(moves), what=f"the line after {items}")
            entered, above = last_entered(screen)
            check(entered == line, f"{items}: entered {entered!r}, expected {line!r}", screen)
            if echo is not None:
                check(above == PROMPT + echo, f"{items}: prompt row {above!r}", screen)

        # "?" shows the key chart and waits for RETURN; the line is LOOK.
        tmux.type_text("?")
        screen = tmux.wait_for_text("-- Hit <RETURN> to continue --")
        missing = [ch for ch in BOX_CHARS if not screen.contains(ch)]
        check(not missing, f"key chart lacks {missing}", screen)
        check(screen.contains("    │INVENTORY│  LOOK   │     │  ENTER  │  EXIT   │"), "key chart row missing", screen)
        tmux.send_keys("Enter")
        moves += 1
        screen = tmux.wait_for(at_prompt(moves), what="the line after the key chart")
        check(last_entered(screen)[0] == "LOOK", "? did not enter LOOK", screen)


# --- restore ---

RESTORE_WAYS = [
    ("normal end", None),
    ("SIGTERM", signal.SIGTERM),
    ("SIGHUP", signal.SIGHUP),
    ("SIGQUIT", signal.SIGQUIT),
]


def test_restore(termcheck):
    with th.TmuxSession() as tmux:
        tmux.run_command("ulimit -c 0")  # no core file from SIGQUIT
        before = tmux.shell_output("stty -g", "stty.before")
        normal = tmux.pane_state()
        for n, (way, sig) in enumerate(RESTORE_WAYS):
            pid, _ = start_termcheck(tmux, termcheck)
            check(tmux.pane_state()["alternate_on"] == 1, f"{way}: no alternate screen")
            if sig is None:
                tmux.type_text("quit")
                tmux.send_keys("Enter")
            else:
                os.kill(pid, sig)
            tmux.wait_until(lambda: not th.process_running(pid), what=f"termcheck to end ({way})")
            after = tmux.shell_output("stty -g", f"stty.after{n}")
            check(after == before, f"{way}: terminal settings not restored:\n{before}{after}")
            if sig is None:
                # The last screen's text stays readable on the main screen.
                screen = tmux.wait_for_text("LINE=QUIT")
                check(screen.contains(PROMPT + "QUIT"), "last screen not kept", screen)
            state = tmux.pane_state()
            for key in ("alternate_on", "cursor_flag", "scroll_region_upper", "scroll_region_lower"):
                check(state[key] == normal[key], f"{way}: {key} is {state[key]}, was {normal[key]}")
            # Colours are back to the terminal's own.
            tmux.run_command("echo plain-$((6*7))")
            screen = tmux.wait_for_text("plain-42")
            row = next(r for t, r in zip(screen.text, screen.cells) if t.startswith("plain-42"))
            check(
                all(c.fg is None and c.bg is None and not c.reverse for c in row[:8]),
                f"{way}: colours not reset",
                screen,
            )
            tmux.run_command("clear")
            tmux.wait_for(lambda s: not s.contains("plain-42"), what="the screen to clear")


# --- resize ---


def test_resize(termcheck):
    with th.TmuxSession() as tmux:
        start_termcheck(tmux, termcheck)
        for moves, (width, height) in enumerate([(100, 30), (80, 25)], start=1):
            tmux.resize(width, height)
            tmux.wait_until(
                lambda: tmux.pane_state()["scroll_region_lower"] == height - 1,
                what=f"the scroll region to follow the resize to {width}x{height}",
            )
            tmux.wait_for(shows_status(moves - 1), what="the status line after the resize")
            tmux.type_text("look")
            tmux.send_keys("Enter")
            screen = tmux.wait_for(at_prompt(moves), what=f"the prompt at {width}x{height}")
            check(last_entered(screen)[0] == "LOOK", "line lost after resize", screen)
            state = tmux.pane_state()
            check(state["scroll_region_upper"] == 1, f"scroll region top moved: {state}")
            check(state["cursor_y"] < height, f"cursor below the screen: {state}")


TESTS = {
    "status_line": test_status_line,
    "keys": test_keys,
    "restore": test_restore,
    "resize": test_resize,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--termcheck", required=True)
    args = parser.parse_args()
    return th.run_test(f"terminal.{args.test}", TESTS[args.test], os.path.abspath(args.termcheck))


if __name__ == "__main__":
    sys.exit(main())

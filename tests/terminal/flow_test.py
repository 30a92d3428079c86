#!/usr/bin/env python3
"""YARNE with --flow on a real terminal (tmux) on the demo game: no
alternate screen, the game's paragraphs joined again and broken at word
boundaries at the terminal's width (50 and 132 columns), the scrollback
keeping the first room after 60 moves, a resize reflowing what comes after
it, the status line as the window's title and as a line before the prompt
when it changes, a pause at a screenful, no colours with NO_COLOR; and
--plain on a terminal wrapping the same way.

    flow_test.py TEST --yarne <path to yarne> --game-dir <directory of LANTERN.*>

Tests: narrow, wide, resize, status, no_color, paging, plain. Exit code 0
passes, 77 skips (no tmux).
"""

import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

RETURN_PAUSE = "-- Hit <RETURN> to continue --"
INSTRUCTIONS = "Would you like to read the instructions ?"
PROMPT = "What Now?"
SCREENFUL = "-- More (any key) --"
# The game writes these as lines of at most 80 columns; they are paragraphs.
GATEHOUSE = (
    "You are in the gatehouse of Harrowmere keep. Wind howls through the open arch to the "
    "north. A peg by the door has served generations of lamplighters."
)
COURTYARD = (
    "A cobbled courtyard, slick with rain. The stable lies east, a small chapel west, and the "
    "great hall north. The gatehouse is to the south."
)

check = th.check


def status(room, score, moves):
    return f"{room} \u2014 Score: {score} \u2014 Moves: {moves}"


def start(tmux, yarne, game_dir, options=("--flow",)):
    """The game started and played to its first prompt."""
    tmux.run_command(f"cd {game_dir}")
    pid = tmux.start_program([yarne, *options, "--no-autosave", "LANTERN"])
    tmux.wait_for_text(RETURN_PAUSE, timeout=20)
    tmux.send_keys("Enter")
    tmux.wait_for_text(INSTRUCTIONS)
    tmux.type_text("n")
    tmux.send_keys("Enter")
    tmux.wait_for(lambda s: last_row(s) == PROMPT, what="the first prompt")
    return pid


def last_row(screen):
    rows = [line.rstrip() for line in screen.text if line.strip()]
    return rows[-1] if rows else ""


def command(tmux, text):
    """Types a line and waits for the next prompt."""
    before = scrollback(tmux).count(PROMPT)
    tmux.type_text(text)
    tmux.send_keys("Enter")
    tmux.wait_until(
        lambda: scrollback(tmux).count(PROMPT) > before and scrollback(tmux).rstrip().endswith(PROMPT),
        what=f"the prompt after {text}",
    )


def scrollback(tmux):
    """The pane's whole history and screen, as text."""
    return tmux._tmux("capture-pane", "-p", "-J", "-S", "-").stdout


def scrollback_rows(tmux):
    return tmux._tmux("capture-pane", "-p", "-S", "-").stdout.split("\n")


def paragraph_rows(rows, paragraph):
    """The rows that show the paragraph, from the last row that starts it:
    checked to break only between words and to join to the paragraph."""
    first = paragraph.split(" ")[0] + " " + paragraph.split(" ")[1]
    starts = [i for i, row in enumerate(rows) if row.startswith(first)]
    check(starts, f"no row starts the paragraph {first!r}:\n" + "\n".join(rows))
    shown, i = [], starts[-1]
    while i < len(rows) and rows[i].strip() and len(" ".join(shown)) < len(paragraph):
        shown.append(rows[i].rstrip())
        i += 1
    check(" ".join(shown) == paragraph, f"the paragraph shows as {shown!r}")
    return shown


def check_reflowed(rows, paragraph, width):
    shown = paragraph_rows(rows, paragraph)
    for row, after in zip(shown, shown[1:]):
        # Greedy: the next row's first word did not fit on this one.
        check(len(row) <= width, f"{row!r} is wider than {width}")
        check(len(row) + 1 + len(after.split(" ")[0]) > width, f"{row!r} broke too early at {width}")
    return shown


def test_narrow(yarne, game_dir):
    with th.TmuxSession(width=50, height=30) as tmux:
        pid = start(tmux, yarne, game_dir)
        check(tmux.pane_state()["alternate_on"] == 0, "the alternate screen was taken")
        shown = check_reflowed(scrollback_rows(tmux), GATEHOUSE, 50)
        check(len(shown) == 3, f"the gatehouse takes {len(shown)} rows at 50 columns, not 3")
        command(tmux, "north")
        check_reflowed(scrollback_rows(tmux), COURTYARD, 50)
        th.quit_game(tmux, pid)


def test_wide(yarne, game_dir):
    with th.TmuxSession(width=132, height=40) as tmux:
        pid = start(tmux, yarne, game_dir)
        shown = check_reflowed(scrollback_rows(tmux), GATEHOUSE, 132)
        check(len(shown[0]) > 80, f"the gatehouse's first row keeps to 80 columns: {shown!r}")
        # Sixty moves later the first room is still in the terminal's scrollback.
        for move in range(60):
            tmux.send_keys("Up" if move % 2 == 0 else "Down")
            tmux.wait_until(
                lambda: f"Moves: {move + 1}" in scrollback(tmux) and scrollback(tmux).rstrip().endswith(PROMPT),
                what=f"move {move + 1}",
            )
        kept = scrollback(tmux)
        check(INSTRUCTIONS in kept, "the scrollback lost the question before the first room")
        check(" ".join(GATEHOUSE.split(" ")[:12]) in kept, "the scrollback lost the first room")
        th.quit_game(tmux, pid)


def resize(tmux, width, height):
    """The window resized, and its terminal too (tmux passes the size on in
    its own time)."""
    tmux.resize(width, height)
    tty = tmux.pane_format("#{pane_tty}")

    def tty_size():
        run = subprocess.run(["stty", "-F", tty, "size"], capture_output=True, text=True)
        return run.stdout.strip()

    tmux.wait_until(lambda: tty_size() == f"{height} {width}", what=f"the terminal at {width} x {height}")


def test_resize(yarne, game_dir):
    with th.TmuxSession(width=80, height=30) as tmux:
        pid = start(tmux, yarne, game_dir)
        before = check_reflowed(scrollback_rows(tmux), GATEHOUSE, 80)
        check(len(before) == 2, f"at 80 columns the gatehouse takes {len(before)} rows, not 2")
        resize(tmux, 60, 30)
        command(tmux, "look")
        check_reflowed(scrollback_rows(tmux), GATEHOUSE, 60)
        resize(tmux, 120, 30)
        command(tmux, "look")
        shown = check_reflowed(scrollback_rows(tmux), GATEHOUSE, 120)
        check(len(shown) == 2, f"at 120 columns the gatehouse takes {len(shown)} rows, not 2")
        th.quit_game(tmux, pid)


def status_lines(tmux):
    return [row.rstrip() for row in scrollback_rows(tmux) if "\u2014 Score:" in row]


def test_status(yarne, game_dir):
    with th.TmuxSession(width=70, height=30) as tmux:
        pid = start(tmux, yarne, game_dir)
        check(
            tmux.pane_format("#{pane_title}") == status("Gatehouse", 0, 0),
            f"the title is {tmux.pane_format('#{pane_title}')!r}",
        )
        check(status_lines(tmux) == [status("Gatehouse", 0, 0)], f"status lines {status_lines(tmux)}")
        command(tmux, "north")
        check(
            tmux.pane_format("#{pane_title}") == status("Courtyard", 0, 1),
            f"the title is {tmux.pane_format('#{pane_title}')!r}",
        )
        # A line the game does not take counts no move: no new status line.
        command(tmux, "xyzzy")
        lines = status_lines(tmux)
        check(lines == [status("Gatehouse", 0, 0), status("Courtyard", 0, 1)], f"status lines after xyzzy: {lines}")
        # The status line comes before the prompt, after a blank line of its own.
        rows = [row.rstrip() for row in scrollback_rows(tmux)]
        at = rows.index(status("Courtyard", 0, 1))
        check(rows[at + 1 : at + 3] == ["", PROMPT + " XYZZY"], f"after the status line: {rows[at + 1:at + 3]}")
        th.quit_game(tmux, pid)


def coloured_cells(screen):
    return [c for row in screen.cells for c in row if c.fg is not None or c.bg is not None]


def test_no_color(yarne, game_dir):
    for env, coloured in (({}, True), ({"NO_COLOR": "1"}, False)):
        with th.TmuxSession(width=80, height=30, env=env) as tmux:
            record = tmux.path("pane.bytes")
            tmux._tmux("pipe-pane", "-o", f"cat > {record}")
            pid = start(tmux, yarne, game_dir)
            screen = tmux.capture()
            cells = coloured_cells(screen)
            check(bool(cells) == coloured, f"with {env}: {len(cells)} coloured cells", screen)
            th.quit_game(tmux, pid)
            tmux._tmux("pipe-pane")
            with open(record, "rb") as f:
                written = f.read()
            check(
                (b"\x1b[0;" in written) == coloured, f"with {env}: colour sequences {coloured and 'missing' or 'sent'}"
            )
            check(b"\x1b[?1049h" not in written, "the alternate screen was asked for")
            addressed = re.search(rb"\x1b\[[0-9;]*[HfrJ]", written)
            check(addressed is None, f"cursor addressing was sent: {addressed and addressed.group()!r}")


def test_paging(yarne, game_dir):
    with th.TmuxSession(width=60, height=12) as tmux:
        tmux.run_command(f"cd {game_dir}")
        pid = tmux.start_program([yarne, "--flow", "--no-autosave", "LANTERN"])
        screen = tmux.wait_for_text(SCREENFUL, timeout=20)
        check(screen.row(len(screen.text)).rstrip() == SCREENFUL, "the pause is not on the last row", screen)
        # Each screenful waits for a key, and the pause goes once it has come.
        for _ in range(5):
            if screen.contains(RETURN_PAUSE):
                break
            tmux.send_keys("Space")
            screen = tmux.wait_for(
                lambda s: s.contains(RETURN_PAUSE) or s.row(len(s.text)).rstrip() == SCREENFUL,
                timeout=20,
                what="the next pause",
            )
            check(screen.text.count(SCREENFUL) <= 1, "a pause was left on the screen", screen)
        check(screen.contains(RETURN_PAUSE), "the title never came to its own pause", screen)
        check(SCREENFUL not in scrollback(tmux), "a pause stayed in the scrollback", screen)
        tmux.send_keys("Enter")
        tmux.wait_for_text(INSTRUCTIONS)
        tmux.type_text("n")
        tmux.send_keys("Enter")
        tmux.wait_for(lambda s: last_row(s) == PROMPT, what="the first prompt")
        th.quit_game(tmux, pid)
    # Without paging nothing waits but the game's own pauses.
    with th.TmuxSession(width=60, height=12) as tmux:
        tmux.run_command(f"cd {game_dir}")
        pid = tmux.start_program([yarne, "--flow", "--no-paging", "--no-autosave", "LANTERN"])
        tmux.wait_for_text(RETURN_PAUSE, timeout=20)
        check(SCREENFUL not in scrollback(tmux), "a screenful paused with --no-paging")
        tmux.send_keys("Enter")
        tmux.wait_for_text(INSTRUCTIONS)
        tmux.type_text("n")
        tmux.send_keys("Enter")
        tmux.wait_for(lambda s: last_row(s) == PROMPT, what="the first prompt")
        th.quit_game(tmux, pid)


def test_plain(yarne, game_dir):
    with th.TmuxSession(width=50, height=30) as tmux:
        pid = start(tmux, yarne, game_dir, options=("--plain",))
        check_reflowed(scrollback_rows(tmux), GATEHOUSE, 50)
        th.quit_game(tmux, pid)
    # Strict, the game's own lines, as the old screen had them.
    with th.TmuxSession(width=80, height=30) as tmux:
        pid = start(tmux, yarne, game_dir, options=("--plain", "--strict"))
        rows = [row.rstrip() for row in scrollback_rows(tmux)]
        check("lamplighters." in rows, "--strict --plain joined the game's lines")
        th.quit_game(tmux, pid)


# Rows of the key chart that must each stand whole on a row of their own.
CHART_ROWS = [
    "FUNCTION KEYS",
    "\u2502INVENTORY\u2502  LOOK   \u2502",
    "\u2502  SCORE  \u2502  HELP   \u2502",
    "CURSOR KEYS",
    "\u2502NORTHWEST\u2502  NORTH  \u2502NORTHEAST\u2502   UP    \u2502",
    "\u2502   WEST  \u2502         \u2502   EAST  \u2502  DOWN   \u2502",
    "\u2502  ENTER  \u2502  EXIT   \u2502",
]


def test_chart(yarne, game_dir):
    """The key chart at 50 columns: its two boxes one above the other, no
    box broken; at 80 side by side as the game draws them."""
    for width, together in ((50, False), (80, True)):
        with th.TmuxSession(width=width, height=60) as tmux:
            pid = start(tmux, yarne, game_dir, options=("--flow", "--no-paging"))
            tmux.type_text("?")
            tmux.wait_until(lambda: "-- Hit <RETURN> to continue --" in scrollback(tmux).split("EXPLAIN KEYS")[-1])
            rows = [row.strip() for row in scrollback_rows(tmux)]
            for want in CHART_ROWS:
                if together and want == "CURSOR KEYS":
                    continue
                check(
                    any(want in row for row in rows),
                    f"at {width} columns no row shows {want!r}:\n" + "\n".join(rows),
                )
            side_by_side = any(row.startswith("FUNCTION KEYS") and row.endswith("CURSOR KEYS") for row in rows)
            check(side_by_side == together, f"at {width} columns the boxes side by side: {side_by_side}")
            check(all(len(row) <= width for row in scrollback_rows(tmux)), f"a row wider than {width}")
            tmux.send_keys("Enter")
            tmux.wait_for(lambda s: last_row(s) == PROMPT, what="the prompt after the chart")
            th.quit_game(tmux, pid)


def test_printer(yarne, game_dir):
    """SCRIPT names the printer file in a note, and the readable file starts
    the run's part with its date, as on the full screen."""
    with th.TmuxSession(width=60, height=30) as tmux:
        printed = tmux.path("played.txt")
        pid = start(tmux, yarne, game_dir, options=("--flow", "--printer", printed))
        command(tmux, "script")
        kept = scrollback(tmux)
        # The session's home is its folder: the path is said from ~.
        check("[The transcript goes to ~/played.txt.]" in kept, "SCRIPT named no printer file")
        command(tmux, "look")
        th.quit_game(tmux, pid)
        with open(printed, encoding="utf-8", errors="replace") as f:
            first = f.readline()
        check(first.startswith("--- ") and first.rstrip().endswith(" ---"), f"the transcript starts {first!r}")


TESTS = {
    "chart": test_chart,
    "narrow": test_narrow,
    "wide": test_wide,
    "resize": test_resize,
    "status": test_status,
    "no_color": test_no_color,
    "paging": test_paging,
    "plain": test_plain,
    "printer": test_printer,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    args = parser.parse_args()
    return th.run_test(
        f"terminal.flow.{args.test}", TESTS[args.test], os.path.abspath(args.yarne), os.path.abspath(args.game_dir)
    )


if __name__ == "__main__":
    sys.exit(main())

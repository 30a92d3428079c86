#!/usr/bin/env python3
"""The player's options file at a real terminal (tmux): read when standard
input and output are a terminal, its mistakes named with the file and the
line while the game goes on, overridden by the command line, passed over
with --no-config and under --strict.

    config_test.py TEST --yarne <path to yarne> --game-dir <directory of LANTERN.*>

Tests: read, overridden, turned_off. Exit code 0 passes, 77 skips (no tmux).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

RETURN_PAUSE = "-- Hit <RETURN> to continue --"
INSTRUCTIONS = "Would you like to read the instructions ?"
AUTOSAVE = "LANTERN.AUTOSAVE"
# Plain text on the terminal, no autosave, and a line it does not take.
OPTIONS = "# every time\n--plain\n\n--no-autosave\n--colour\n"

check = th.check


def write_options(folder, text=OPTIONS):
    os.makedirs(os.path.join(folder, "yarne"), exist_ok=True)
    path = os.path.join(folder, "yarne", "options")
    with open(path, "w") as f:
        f.write(text)
    return path


def bad_line(path):
    return f"yarne: {path}:5: unknown option '--colour', line ignored"


def start(tmux, yarne, game_dir, options, env=()):
    """Starts the demo, with what the pane receives recorded (the title
    scrolls the first lines away), and walks to the first room; returns the
    pid."""
    tmux._tmux("pipe-pane", "-o", f"cat > {tmux.path('pane.bytes')}")
    pid = tmux.start_program(["env", *env, yarne, *options, os.path.join(game_dir, "LANTERN")])
    tmux.wait_for_text(RETURN_PAUSE, timeout=20)
    tmux.send_keys("Enter")
    tmux.wait_for_text(INSTRUCTIONS)
    tmux.type_text("n")
    tmux.send_keys("Enter")
    tmux.wait_for_text("You are in the gatehouse")
    return pid


def received(tmux):
    """What the pane has received since start(), the recording ended."""
    tmux._tmux("pipe-pane")
    with open(tmux.path("pane.bytes"), "rb") as f:
        return f.read().decode("utf-8", errors="replace")


def one_move(tmux):
    tmux.type_text("north")
    tmux.send_keys("Enter")
    tmux.wait_for_text("A cobbled courtyard")


def autosave_written(tmux):
    """Whether a move left the autosave (it is written after every move)."""
    try:
        tmux.wait_until(lambda: os.path.exists(tmux.path(AUTOSAVE)), timeout=3, what="the autosave")
    except th.ScreenTimeout:
        return False
    return True


def test_read(yarne, game_dir):
    # ~/.config/yarne/options (HOME is the session's folder), then the
    # same under $XDG_CONFIG_HOME, which comes first.
    with th.TmuxSession() as tmux:
        for folder, env in (
            (os.path.join(tmux.workdir, ".config"), []),
            (tmux.path("xdg"), [f"XDG_CONFIG_HOME={tmux.path('xdg')}"]),
        ):
            path = write_options(folder)
            pid = start(tmux, yarne, game_dir, [], env)
            check(tmux.pane_state()["alternate_on"] == 0, "the file's --plain was not taken")
            one_move(tmux)
            check(not autosave_written(tmux), "the file's --no-autosave was not taken")
            th.quit_game(tmux, pid)
            output = received(tmux)
            check(bad_line(path) + "\r\n" in output, f"the line not taken is not named:\n{output}")
            check(output.count("yarne:") == 1, f"more than the one line said:\n{output}")
            os.remove(path)


def test_overridden(yarne, game_dir):
    # --autosave on the command line wins over the file's --no-autosave; the
    # file's other options still hold.
    with th.TmuxSession() as tmux:
        path = write_options(os.path.join(tmux.workdir, ".config"))
        pid = start(tmux, yarne, game_dir, ["--autosave"])
        check(tmux.pane_state()["alternate_on"] == 0, "the file's --plain was not taken")
        one_move(tmux)
        check(autosave_written(tmux), "--autosave on the command line did not win")
        th.quit_game(tmux, pid)
        check(bad_line(path) in received(tmux), "the line not taken is not named")


def test_turned_off(yarne, game_dir):
    # --no-config and --strict: the full screen (no --plain from the file),
    # nothing said of the file, ever. With --no-config the full screen's
    # autosave is on (the file's --no-autosave is not read); --strict keeps
    # none.
    for options, autosaved in ((["--no-config"], True), (["--strict"], False)):
        with th.TmuxSession() as tmux:
            write_options(os.path.join(tmux.workdir, ".config"))
            pid = start(tmux, yarne, game_dir, options)
            check(tmux.pane_state()["alternate_on"] == 1, f"{options}: the file's --plain was taken")
            one_move(tmux)
            check(autosave_written(tmux) == autosaved, f"{options}: the autosave is not as the run asked")
            th.quit_game(tmux, pid)
            check("yarne:" not in received(tmux), f"{options}: the file was read")


TESTS = {"read": test_read, "overridden": test_overridden, "turned_off": test_turned_off}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    args = parser.parse_args()
    return th.run_test(f"config {args.test}", TESTS[args.test], os.path.abspath(args.yarne), args.game_dir)


if __name__ == "__main__":
    sys.exit(main())

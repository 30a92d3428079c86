#!/usr/bin/env python3
"""YARNE on the demo game in a real terminal (tmux), signalled from outside
in each state it can wait in: at the prompt, in a RETURN pause, at a
question, with half a line typed, and while asking for the name to save
under. SIGTERM, SIGHUP and SIGQUIT end it; SIGTSTP, or Ctrl-Z typed in the
terminal, stops it and `fg` continues it; where it may not stop (the
terminal's only program), Ctrl-Z leaves it playing. Each time the terminal settings (stty -g) must be as before,
the alternate screen left and the cursor shown; after `fg` the game must
have the terminal again (raw keys, alternate screen, the screen redrawn).

    signals_test.py <SIGTERM|SIGHUP|SIGQUIT|SIGTSTP|CTRL-Z|CTRL-Z-ALONE> --yarne <path> --game-dir <dir>
"""

import argparse
import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

PROMPT = "What Now? "
PAUSE = "-- Hit <RETURN> to continue --"
STATUS_START = " Gatehouse"


check = th.check
enter = th.enter
last_text = th.last_text
# Ctrl-Z typed in the terminal: the terminal's own SIGTSTP.
CTRL_Z = "CTRL-Z"


def to_first_prompt(tmux):
    tmux.wait_for_text(PAUSE, timeout=20)
    tmux.send_keys("Enter")
    tmux.wait_for_text("Would you like to read the instructions ?")
    enter(tmux, "n")
    tmux.wait_for(lambda s: s.row(1).startswith(STATUS_START) and s.contains(PROMPT.rstrip()), what="the first prompt")


# Each state: how to reach it from the start, the last text row it shows,
# and a key that proves the game reads raw keys again with the text that
# key brings (or None when the state has no typed echo).
def reach_pause(tmux):
    tmux.wait_for_text(PAUSE, timeout=20)


def reach_prompt(tmux):
    to_first_prompt(tmux)


def reach_question(tmux):
    to_first_prompt(tmux)
    enter(tmux, "quit")
    tmux.wait_for_text("Are you sure you want to quit now?")


def reach_half_line(tmux):
    to_first_prompt(tmux)
    tmux.type_text("get la")
    tmux.wait_for(lambda s: last_text(s) == PROMPT + "GET LA", what="half a line")


def reach_saving(tmux):
    to_first_prompt(tmux)
    enter(tmux, "save")
    tmux.wait_for_text("Name to save under (1-8 characters, CR to abort):")
    tmux.type_text("myg")
    tmux.wait_for(lambda s: last_text(s).endswith("abort): MYG"), what="half a save name")


STATES = [
    # name, reach, key pressed after fg, text that must then show
    ("RETURN pause", reach_pause, "Enter", "Would you like to read the instructions ?"),
    ("prompt", reach_prompt, "x", PROMPT + "X"),
    ("question", reach_question, "x", "Are you sure you want to quit now? (y/n) X"),
    ("half a line", reach_half_line, "m", PROMPT + "GET LAM"),
    ("saving", reach_saving, "e", "abort): MYGE"),
]


def check_given_back(tmux, before, normal, what):
    after = tmux.shell_output("stty -g", "stty.after")
    check(after == before, f"{what}: terminal settings not restored:\n{before}{after}")
    state = tmux.pane_state()
    for key in ("alternate_on", "cursor_flag", "scroll_region_upper", "scroll_region_lower"):
        check(state[key] == normal[key], f"{what}: {key} is {state[key]}, was {normal[key]}")


def run_state(tmux, yarne, game_dir, sig, state, before, normal):
    name, reach, key, shown_after = state
    what = f"{sig if sig == CTRL_Z else sig.name} {name}"
    pid = tmux.start_program([yarne, os.path.join(game_dir, "LANTERN")])
    reach(tmux)
    held = tmux.capture()
    held_state = tmux.pane_state()
    check(held_state["alternate_on"] == 1, f"{what}: not on the alternate screen", held)
    if sig == CTRL_Z:
        tmux.send_keys("C-z")
    else:
        os.kill(pid, sig)
    if sig not in (signal.SIGTSTP, CTRL_Z):
        tmux.wait_until(lambda: not th.process_running(pid), what=f"yarne to end ({what})")
        check_given_back(tmux, before, normal, what)
        return

    # Stopped: the shell has the terminal as it was.
    tmux.wait_for_text("Stopped", timeout=10)
    check(th.process_running(pid), f"{what}: the program ended instead of stopping")
    check_given_back(tmux, before, normal, what + " (stopped)")

    # Continued: the game takes the terminal again and draws its screen.
    tmux.run_command("fg")
    screen = tmux.wait_for(
        lambda s: s.row(1) == held.row(1) and last_text(s) == last_text(held),
        what=f"the screen redrawn after fg ({what})",
    )
    state_now = tmux.pane_state()
    check(state_now["alternate_on"] == 1, f"{what}: no alternate screen after fg", screen)
    for k in ("scroll_region_upper", "scroll_region_lower", "cursor_x", "cursor_y"):
        check(state_now[k] == held_state[k], f"{what}: {k} is {state_now[k]} after fg, was {held_state[k]}", screen)
    if key == "Enter":
        tmux.send_keys("Enter")
    else:
        tmux.type_text(key)  # raw mode: the game echoes it, in capitals
    tmux.wait_for_text(shown_after)

    os.kill(pid, signal.SIGTERM)
    tmux.wait_until(lambda: not th.process_running(pid), what=f"yarne to end ({what})")
    check_given_back(tmux, before, normal, what + " (ended after fg)")


def run(sig, yarne, game_dir):
    with th.TmuxSession() as tmux:
        tmux.run_command("ulimit -c 0")  # no core file from SIGQUIT
        before = tmux.shell_output("stty -g", "stty.before")
        normal = tmux.pane_state()
        # The game is played from the session's own folder, where its
        # autosave would go.
        for state in STATES:
            run_state(tmux, yarne, game_dir, sig, state, before, normal)
            tmux.run_command("clear")
            tmux.wait_for(lambda s: not s.contains("Stopped") and not s.contains("stty"), what="the screen to clear")


def run_alone(yarne, game_dir):
    """YARNE as the terminal's only program (the shell replaced by it, as in
    a window opened on it): its process group may not stop, so Ctrl-Z must
    leave it playing, with the terminal still its own."""
    with th.TmuxSession() as tmux:
        tmux.run_command(f"exec {yarne} {os.path.join(game_dir, 'LANTERN')}")
        reach_prompt(tmux)
        tmux.send_keys("C-z")
        tmux.type_text("x")  # raw mode: the game echoes it, in capitals
        screen = tmux.wait_for(lambda s: last_text(s) == PROMPT + "X", what="the key after Ctrl-Z")
        check(tmux.pane_state()["alternate_on"] == 1, "the alternate screen was left", screen)
        check(screen.row(1).startswith(STATUS_START), "the screen was not drawn again", screen)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("signal", choices=["SIGTERM", "SIGHUP", "SIGQUIT", "SIGTSTP", CTRL_Z, CTRL_Z + "-ALONE"])
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    args = parser.parse_args()
    if args.signal == CTRL_Z + "-ALONE":
        return th.run_test(
            f"terminal.signals.{args.signal}", run_alone, os.path.abspath(args.yarne), os.path.abspath(args.game_dir)
        )
    sig = CTRL_Z if args.signal == CTRL_Z else signal.Signals[args.signal]
    return th.run_test(
        f"terminal.signals.{args.signal}", run, sig, os.path.abspath(args.yarne), os.path.abspath(args.game_dir)
    )


if __name__ == "__main__":
    sys.exit(main())

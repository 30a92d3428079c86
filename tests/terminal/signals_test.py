#!/usr/bin/env python3
"""YARNE on the demo game in a real terminal (tmux), signalled from outside
in each state it can wait in: at the prompt, in a RETURN pause, at a
question, with half a line typed, and while asking for the name to save
under. SIGTERM, SIGHUP and SIGQUIT end it; SIGTSTP stops it and `fg`
continues it. Each time the terminal settings (stty -g) must be as before,
the alternate screen left and the cursor shown; after `fg` the game must
have the terminal again (raw keys, alternate screen, the screen redrawn).

    signals_test.py <SIGTERM|SIGHUP|SIGQUIT|SIGTSTP> --yarne <path> --game-dir <dir>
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


def enter(tmux, text):
    tmux.type_text(text)
    tmux.send_keys("Enter")


def to_first_prompt(tmux):
    tmux.wait_for_text(PAUSE, timeout=20)
    tmux.send_keys("Enter")
    tmux.wait_for_text("Would you like to read the instructions ?")
    enter(tmux, "n")
    tmux.wait_for(lambda s: s.row(1).startswith(STATUS_START) and s.contains(PROMPT.rstrip()),
                  what="the first prompt")


def last_text(screen):
    rows = [line.rstrip() for line in screen.text if line.strip()]
    return rows[-1] if rows else ""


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
    what = f"{sig.name} {name}"
    pid = tmux.start_program([yarne, os.path.join(game_dir, "LANTERN")])
    reach(tmux)
    held = tmux.capture()
    held_state = tmux.pane_state()
    check(held_state["alternate_on"] == 1, f"{what}: not on the alternate screen", held)
    os.kill(pid, sig)
    if sig != signal.SIGTSTP:
        tmux.wait_until(lambda: not th.process_running(pid), what=f"yarne to end ({what})")
        check_given_back(tmux, before, normal, what)
        return

    # Stopped: the shell has the terminal as it was.
    tmux.wait_for_text("Stopped", timeout=10)
    check(th.process_running(pid), f"{what}: the program ended instead of stopping")
    check_given_back(tmux, before, normal, what + " (stopped)")

    # Continued: the game takes the terminal again and draws its screen.
    tmux.run_command("fg")
    screen = tmux.wait_for(lambda s: s.row(1) == held.row(1) and last_text(s) == last_text(held),
                           what=f"the screen redrawn after fg ({what})")
    state_now = tmux.pane_state()
    check(state_now["alternate_on"] == 1, f"{what}: no alternate screen after fg", screen)
    for k in ("scroll_region_upper", "scroll_region_lower", "cursor_x", "cursor_y"):
        check(state_now[k] == held_state[k],
              f"{what}: {k} is {state_now[k]} after fg, was {held_state[k]}", screen)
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
            tmux.wait_for(lambda s: not s.contains("Stopped") and not s.contains("stty"),
                          what="the screen to clear")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("signal", choices=["SIGTERM", "SIGHUP", "SIGQUIT", "SIGTSTP"])
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    args = parser.parse_args()
    return th.run_test(f"terminal.signals.{args.signal}", run, signal.Signals[args.signal],
                       os.path.abspath(args.yarne), os.path.abspath(args.game_dir))


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The autosave and the undo key in a real terminal (tmux), on the demo game
played from the session's own folder.

    autosave_test.py TEST --yarne <path> --game-dir <dir of LANTERN.*>

SIGKILL, SIGHUP, SIGTERM, kill_pane: after three moves (one a SAVE) the game
ends from outside while it waits for a key; LANTERN.AUTOSAVE must hold the
game as it stood. resume: the next start asks before the title, naming the
room and the move count, asks again at Enter or any key but Y and N, and
resumes with the counts of saves and restores unchanged; Ctrl-U takes a move
back; a confirmed QUIT removes the autosave; a damaged autosave is said so,
set aside as LANTERN.AUTOSAVE.OLD, and the game starts afresh. two_players: a
second window started in the folder of a game being played is told so,
keeps no autosave and leaves the first one's alone through its moves and
its QUIT; the first, killed, leaves no lock behind: the next start owns the
autosave and resumes it.
"""

import argparse
import os
import shlex
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

PROMPT = "What Now? "
PAUSE = "-- Hit <RETURN> to continue --"
AUTOSAVE = "LANTERN.AUTOSAVE"
QUESTION = "Resume it (Y), or start afresh (N)?"
HELD = "[LANTERN is being played in another window: this one keeps no autosave.]"

check = th.check
enter = th.enter


def status(room, moves):
    def shown(s):
        row = s.row(1)
        return row.startswith(" " + room) and row.rstrip().endswith(f"MOVE: {moves}") and s.contains(PROMPT.rstrip())

    return shown


def start(tmux, yarne, game_dir):
    return tmux.start_program([yarne, os.path.join(game_dir, "LANTERN")])


def to_first_prompt(tmux):
    tmux.wait_for_text(PAUSE, timeout=20)
    tmux.send_keys("Enter")
    tmux.wait_for_text("Would you like to read the instructions ?")
    enter(tmux, "n")
    tmux.wait_for(status("Gatehouse", 0), what="the first prompt")


# GET LAMP, SAVE (as KEPT), NORTH: three moves, one save, in the courtyard.
def play_three_moves(tmux):
    enter(tmux, "get lamp")
    tmux.wait_for(status("Gatehouse", 1), what="the lamp taken")
    enter(tmux, "save")
    tmux.wait_for_text("Name to save under")
    enter(tmux, "kept")
    tmux.wait_for(status("Gatehouse", 2), what="the game saved")
    enter(tmux, "north")
    tmux.wait_for(status("Courtyard", 3), what="the courtyard")


def saved_lines(tmux):
    with open(tmux.path(AUTOSAVE), "rb") as f:
        return f.read().decode("latin-1").split("\r\n")


def check_kept(tmux, what):
    check(os.path.exists(tmux.path(AUTOSAVE)), f"{what}: no {AUTOSAVE}")
    lines = saved_lines(tmux)
    # After the header: moves, saves, restores.
    check(lines[0] == "LANTERN.DAT" and lines[2:5] == ["3", "1", "0"], f"{what}: the autosave holds {lines[:5]}")


def run_ended(sig_name, yarne, game_dir):
    with th.TmuxSession() as tmux:
        pid = start(tmux, yarne, game_dir)
        to_first_prompt(tmux)
        play_three_moves(tmux)
        tmux.type_text("get pla")  # a line half typed is all that is lost
        tmux.wait_for_text(PROMPT + "GET PLA")
        if sig_name == "kill_pane":
            tmux._tmux("kill-pane")
        else:
            os.kill(pid, signal.Signals[sig_name])
        tmux.wait_until(lambda: not th.process_running(pid), what="yarne to end")
        check_kept(tmux, sig_name)


def test_resume(yarne, game_dir):
    with th.TmuxSession() as tmux:
        pid = start(tmux, yarne, game_dir)
        to_first_prompt(tmux)
        fresh = tmux.capture().cells[0][1]  # the status line's colours
        play_three_moves(tmux)
        os.kill(pid, signal.SIGHUP)
        tmux.wait_until(lambda: not th.process_running(pid), what="yarne to end")
        tmux.run_command("clear")

        # The question comes before the title and names what it resumes.
        pid = start(tmux, yarne, game_dir)
        screen = tmux.wait_for_text(QUESTION, timeout=20)
        check(
            screen.contains("[The game kept from last time: Courtyard, move 3.]"),
            "the question names no room or move",
            screen,
        )
        check(not screen.contains("Distributed by"), "the title came first", screen)
        # Enter alone, or any key but Y and N, asks again: the kept game stays.
        tmux.send_keys("Enter")
        tmux.wait_until(
            lambda: len(tmux.capture().lines_starting(QUESTION)) >= 2, what="the question asked again after Enter"
        )
        enter(tmux, "x")
        tmux.wait_until(
            lambda: len(tmux.capture().lines_starting(QUESTION)) >= 3, what="the question asked again after X"
        )
        check(os.path.exists(tmux.path(AUTOSAVE)), "Enter threw the kept game away")
        enter(tmux, "y")
        screen = tmux.wait_for(status("Courtyard", 3), what="the game resumed")
        check(screen.contains("A cobbled courtyard"), "the room is not shown", screen)
        shown = screen.cells[0][1]
        check(
            (shown.fg, shown.bg) == (fresh.fg, fresh.bg), "the resumed game has other colours than a fresh one", screen
        )

        # The undo history went with the program; the undo key takes back a
        # move played since, and the counts stay.
        tmux.send_keys("C-u")
        tmux.wait_for_text("[Nothing to undo.]")
        enter(tmux, "south")
        tmux.wait_for(status("Gatehouse", 4), what="the gatehouse")
        tmux.send_keys("C-u")
        screen = tmux.wait_for(status("Courtyard", 3), what="SOUTH undone by Ctrl-U")
        check(
            screen.contains(PROMPT + "/UNDO") and screen.contains("[Undone: SOUTH]"),
            "no notice of what was undone",
            screen,
        )
        enter(tmux, "score")
        screen = tmux.wait_for_text("This game was saved 1 times and restored 0 times.")

        # A QUIT not confirmed keeps the autosave, a confirmed one removes it.
        enter(tmux, "quit")
        tmux.wait_for_text("Are you sure you want to quit now?")
        enter(tmux, "n")
        tmux.wait_for(status("Courtyard", 5), what="the QUIT declined")
        check(os.path.exists(tmux.path(AUTOSAVE)), "a declined QUIT removed the autosave")
        th.quit_game(tmux, pid)
        check(not os.path.exists(tmux.path(AUTOSAVE)), "a confirmed QUIT left the autosave")
        check(os.path.exists(tmux.path("KEPT.$AV")), "the save went too")

        # A damaged autosave: said so, set aside, and the game starts afresh.
        tmux.run_command("clear")
        damaged = b"LANTERN.DAT\r\nnot a number\r\n"
        with open(tmux.path(AUTOSAVE), "wb") as f:
            f.write(damaged)
        pid = start(tmux, yarne, game_dir)
        screen = tmux.wait_for_text("LANTERN.AUTOSAVE.OLD, and the game starts afresh.]", timeout=20)
        check(screen.contains("is damaged: it cannot be resumed."), "no reason said", screen)
        with open(tmux.path(AUTOSAVE + ".OLD"), "rb") as f:
            check(f.read() == damaged, "the damaged autosave was not set aside whole")
        tmux.send_keys("Enter")
        to_first_prompt(tmux)
        th.quit_game(tmux, pid)


def autosave_bytes(tmux):
    with open(tmux.path(AUTOSAVE), "rb") as f:
        return f.read()


def test_two_players(yarne, game_dir):
    with th.TmuxSession() as a, th.TmuxSession() as b:
        pid_a = start(a, yarne, game_dir)
        to_first_prompt(a)
        enter(a, "get lamp")
        a.wait_for(status("Gatehouse", 1), what="the lamp taken")
        enter(a, "north")
        a.wait_for(status("Courtyard", 2), what="the courtyard")
        kept = autosave_bytes(a)

        def check_untouched(what):
            check(autosave_bytes(a) == kept, f"{what} changed the first window's autosave")

        # B, in A's folder: no question, the title, and the line that says why
        # this window keeps no autosave.
        b.run_command(f"cd {shlex.quote(a.workdir)}")
        pid_b = start(b, yarne, game_dir)
        screen = b.wait_for(lambda s: s.contains(PAUSE) or s.contains(QUESTION), timeout=20, what="the title")
        check(not screen.contains(QUESTION), "the second window offers the first one's game", screen)
        b.send_keys("Enter")
        b.wait_for_text("Would you like to read the instructions ?")
        enter(b, "n")
        screen = b.wait_for(status("Gatehouse", 0), what="the second window's first prompt")
        check(screen.contains(HELD), "the second window does not say it keeps no autosave", screen)
        check_untouched("starting the second window")

        enter(b, "get lamp")
        b.wait_for(status("Gatehouse", 1), what="the lamp taken in the second window")
        enter(b, "north")
        b.wait_for(status("Courtyard", 2), what="the second window's courtyard")
        enter(b, "east")
        b.wait_for(lambda s: s.row(1).rstrip().endswith("MOVE: 3"), what="a third move")
        check_untouched("the second window's moves")
        enter(b, "/autosave on")

        def answered(s):
            rows = [line.rstrip() for line in s.text]
            return any(rows[i] == PROMPT + "/AUTOSAVE ON" and rows[i + 1] == HELD for i in range(len(rows) - 1))

        screen = b.wait_for(answered, what="/AUTOSAVE ON answered with the line again")
        check(not screen.contains("[Autosave is on"), "/AUTOSAVE ON took the autosave", screen)
        check_untouched("/AUTOSAVE ON in the second window")
        th.quit_game(b, pid_b)
        check(os.path.exists(a.path(AUTOSAVE)), "the second window's QUIT removed the autosave")
        check_untouched("the second window's QUIT")

        # A is killed: its lock goes with it, and the next start owns the
        # autosave, offers A's game and keeps playing it there.
        os.kill(pid_a, signal.SIGKILL)
        a.wait_until(lambda: not th.process_running(pid_a), what="the first window's end")
        check_untouched("killing the first window")
        b.run_command("clear")
        pid_c = start(b, yarne, game_dir)
        screen = b.wait_for_text(QUESTION, timeout=20)
        check(
            screen.contains("[The game kept from last time: Courtyard, move 2.]"),
            "the next start does not offer the first window's game",
            screen,
        )
        enter(b, "y")
        b.wait_for(status("Courtyard", 2), what="the first window's game resumed")
        enter(b, "south")
        b.wait_for(status("Gatehouse", 3), what="a move of the resumed game")
        check(autosave_bytes(a) != kept, "the next start keeps no autosave")
        th.quit_game(b, pid_c)
        check(not os.path.exists(a.path(AUTOSAVE)), "its QUIT left the autosave")
        left = [name for name in os.listdir(a.workdir) if name.startswith(AUTOSAVE)]
        check(left == [], f"the lock or a temporary left in the folder: {left}")


def main():
    tests = ["SIGKILL", "SIGHUP", "SIGTERM", "kill_pane", "resume", "two_players"]
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=tests)
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--game-dir", required=True)
    args = parser.parse_args()
    yarne, game_dir = os.path.abspath(args.yarne), os.path.abspath(args.game_dir)
    if args.test == "resume":
        return th.run_test("terminal.autosave.resume", test_resume, yarne, game_dir)
    if args.test == "two_players":
        return th.run_test("terminal.autosave.two_players", test_two_players, yarne, game_dir)
    return th.run_test(f"terminal.autosave.{args.test}", run_ended, args.test, yarne, game_dir)


if __name__ == "__main__":
    sys.exit(main())

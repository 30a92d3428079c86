#!/usr/bin/env python3
"""The end of a game in a real terminal (tmux): after the closing banner YARNE
asks whether to undo the last move, restore a saved game, restart or quit,
on a small game built for it (ending.src: a clifftop, a ledge east of it,
and DOWN from the ledge, which kills).

    ending_test.py TEST --yarne <path> --builder <yarne-build>

undo: any other answer asks again; U takes back the fatal move and play
goes on from the ledge. restore: SAVE names the file and its folder in a
note; the save of two letters is listed and restored by its name, an
aborted RESTORE asks again. restart: the game starts again from its
introduction, with no question about the kept game, and the autosave is
gone until the first move. quit: the autosave holds the move before the end
while the question waits, and Q ends YARNE and removes it. hangup: a window
closed at the question keeps the autosave, and the next start offers the
move before the end.
"""

import argparse
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as th  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PROMPT = "What Now? "
PAUSE = "-- Hit <RETURN> to continue --"
INTRO = "The ledge is narrow."
CHOICES = "Would you like to UNDO the last move, RESTORE a saved game, RESTART or QUIT?"
AUTOSAVE = "LEDGE.AUTOSAVE"
RESUME = "Resume it (Y), or start afresh (N)?"

check = th.check
enter = th.enter


def status(room, moves):
    def shown(s):
        row = s.row(1)
        return row.startswith(" " + room) and row.rstrip().endswith(f"MOVE: {moves}") and s.contains(PROMPT.rstrip())

    return shown


def start(tmux, yarne, builder):
    game = tmux.path("game")
    os.makedirs(game, exist_ok=True)
    subprocess.run([builder, "-o", game, os.path.join(HERE, "ending.src")], check=True)
    pid = tmux.start_program([yarne, os.path.join(game, "LEDGE")])
    to_first_prompt(tmux)
    return pid


def to_first_prompt(tmux):
    tmux.wait_for_text(PAUSE, timeout=20)
    tmux.send_keys("Enter")
    tmux.wait_for(status("Clifftop", 0), what="the first prompt")


def count_of(screen, text):
    return sum(row.count(text) for row in screen.text)


# EAST to the ledge, then DOWN, declining the resurrection: the question.
def die(tmux, moves):
    enter(tmux, "east")
    tmux.wait_for(status("Ledge", moves + 1), what="the ledge")
    enter(tmux, "down")
    tmux.wait_for_text("Would you like me try to get you resurrected?")
    enter(tmux, "n")
    screen = tmux.wait_for_text(CHOICES)
    check(screen.contains("*** You are dead. ***"), "no closing banner before the question", screen)
    check(screen.contains("Your score is 0 out of a possible 0 points."), "no summary before the question", screen)
    return screen


def test_undo(tmux, yarne, builder):
    pid = start(tmux, yarne, builder)
    die(tmux, 0)
    enter(tmux, "maybe")
    screen = tmux.wait_for(lambda s: count_of(s, CHOICES) == 2, what="the question asked again")
    check(th.process_running(pid), "another answer ended YARNE", screen)
    enter(tmux, "u")
    # The status row still shows the ledge at move 1 from before the fall:
    # the undo's own line is what says that it has been carried out.
    undone = status("Ledge", 1)
    screen = tmux.wait_for(lambda s: s.contains("[Undone: DOWN]") and undone(s), what="the ledge again after UNDO")
    check(screen.contains("A narrow ledge over a long drop."), "the ledge not described again", screen)
    enter(tmux, "west")
    tmux.wait_for(status("Clifftop", 2), what="play going on after the undo")
    th.quit_game(tmux, pid)


def test_restore(tmux, yarne, builder):
    pid = start(tmux, yarne, builder)
    enter(tmux, "save")
    tmux.wait_for_text("Name to save under")
    enter(tmux, "ab")
    screen = tmux.wait_for(status("Clifftop", 1), what="the game saved")
    check(screen.contains("[Saved as AB in ~.]"), "no note naming the save and its folder", screen)
    check(os.path.exists(tmux.path("AB")), "the save of two letters was not written as AB")
    enter(tmux, "west")
    tmux.wait_for(status("Clifftop", 2), what="a move after the save")
    die(tmux, 2)
    enter(tmux, "restore")
    screen = tmux.wait_for_text("Name saved under")
    check(screen.contains("Saved files on this disk: AB"), "the short save not listed", screen)
    enter(tmux, "")
    tmux.wait_for(lambda s: count_of(s, CHOICES) == 2, what="the question again after an aborted RESTORE")
    enter(tmux, "RESTORE")
    tmux.wait_for_text("Name saved under")
    enter(tmux, "ab")
    screen = tmux.wait_for(status("Clifftop", 1), what="the saved game restored")
    check(screen.contains("The top of a cliff."), "the restored room not shown", screen)
    enter(tmux, "east")
    tmux.wait_for(status("Ledge", 2), what="play going on after the restore")
    th.quit_game(tmux, pid)


def test_restart(tmux, yarne, builder):
    pid = start(tmux, yarne, builder)
    die(tmux, 0)
    check(os.path.exists(tmux.path(AUTOSAVE)), "no autosave while the question waits")
    enter(tmux, "Restart")
    screen = tmux.wait_for_text(PAUSE, timeout=20)
    check(screen.contains(INTRO), "the introduction not shown again", screen)
    check(not screen.contains(RESUME), "a restart asked about the kept game", screen)
    check(not os.path.exists(tmux.path(AUTOSAVE)), "RESTART left the autosave")
    tmux.send_keys("Enter")
    screen = tmux.wait_for(status("Clifftop", 0), what="the first prompt again")
    check(screen.contains("The top of a cliff."), "the first room not described", screen)
    enter(tmux, "east")
    tmux.wait_for(status("Ledge", 1), what="the restarted game's first move")
    check(os.path.exists(tmux.path(AUTOSAVE)), "the restarted game is not kept")
    th.quit_game(tmux, pid)


def test_quit(tmux, yarne, builder):
    pid = start(tmux, yarne, builder)
    die(tmux, 0)
    check(os.path.exists(tmux.path(AUTOSAVE)), "no autosave while the question waits")
    enter(tmux, "q")
    tmux.wait_until(lambda: not th.process_running(pid), what="yarne to end")
    check(not os.path.exists(tmux.path(AUTOSAVE)), "QUIT left the autosave")


def test_hangup(tmux, yarne, builder):
    pid = start(tmux, yarne, builder)
    die(tmux, 0)
    before = open(tmux.path(AUTOSAVE), "rb").read()
    os.kill(pid, signal.SIGHUP)
    tmux.wait_until(lambda: not th.process_running(pid), what="yarne to end")
    check(os.path.exists(tmux.path(AUTOSAVE)), "a window closed at the question lost the autosave")
    check(open(tmux.path(AUTOSAVE), "rb").read() == before, "the autosave changed at the hang-up")
    # The next start offers the move before the end.
    pid = tmux.start_program([yarne, os.path.join(tmux.path("game"), "LEDGE")])
    screen = tmux.wait_for_text(RESUME)
    check(screen.contains("[The game kept from last time: Ledge, move 1.]"), "not the move before the end", screen)
    enter(tmux, "y")
    tmux.wait_for(status("Ledge", 1), what="the kept game resumed")
    th.quit_game(tmux, pid)


TESTS = {"undo": test_undo, "restore": test_restore, "restart": test_restart, "quit": test_quit, "hangup": test_hangup}


def run(name, yarne, builder):
    with th.TmuxSession() as tmux:
        TESTS[name](tmux, yarne, builder)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=list(TESTS))
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--builder", required=True)
    args = parser.parse_args()
    yarne, builder = os.path.abspath(args.yarne), os.path.abspath(args.builder)
    return th.run_test(f"terminal.ending.{args.test}", run, args.test, yarne, builder)


if __name__ == "__main__":
    sys.exit(main())

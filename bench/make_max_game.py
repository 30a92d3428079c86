#!/usr/bin/env python3
"""Writes the source of MAXGAME, a game as large as the game files allow:
198 rooms on an 18 x 11 grid, 100 nouns, 100 creatures, 400 command entries
(90 of them run on every turn) and 250 messages.

    make_max_game.py OUT.src

The walk (make_walk.py) knows the same layout: keep the two in step.
"""
import sys

COLUMNS, ROWS = 18, 11  # 198 rooms, numbers 2..199
ROOMS = COLUMNS * ROWS
NOUNS = 100  # 200..299
CREATURES = 100  # 300..399
MESSAGES = 250
EVERY_TURN = 90
DUMMY_VERBS = 50
CONTAINER_EVERY = 4  # every 4th noun is a fixed box that opens


def letters(n, width=2):
    """A number as capital letters: 0 -> AA, 1 -> AB ..."""
    out = ""
    for _ in range(width):
        out = chr(ord("A") + n % 26) + out
        n //= 26
    return out


def room_number(x, y):
    return 2 + y * COLUMNS + x


def noun_room(i):
    return 2 + (i * 2) % ROOMS


def creature_room(i):
    return 2 + (i * 2 + 1) % ROOMS


def is_container(i):
    return i % CONTAINER_EVERY == 0


def noun_word(i):
    return "THING" + letters(i)


def creature_word(i):
    return "BEAST" + letters(i)


def dummy_word(k):
    return "DANCE" + letters(k)


def source():
    out = ["# MAXGAME: the largest game the files can hold, for the benchmarks.", "game MAXGAME", "StartRoom r2", ""]
    for k in range(DUMMY_VERBS):
        out.append(f"synonym DUMMY_VERB{k + 1} {dummy_word(k)}")
    out += ["", "title", "| M A X G A M E", "", "intro", "| You stand at the corner of a wide grid of rooms.", ""]
    for m in range(1, MESSAGES + 1):
        out += [f"message m{m} {m}", f"| Message {m}: something happens here, and you notice it.", ""]
    for y in range(ROWS):
        for x in range(COLUMNS):
            n = room_number(x, y)
            out += [f"room r{n} {n}", f"  Name Room {x}-{y}"]
            if y > 0:
                out.append(f"  North r{room_number(x, y - 1)}")
            if y < ROWS - 1:
                out.append(f"  South r{room_number(x, y + 1)}")
            if x < COLUMNS - 1:
                out.append(f"  East r{room_number(x + 1, y)}")
            if x > 0:
                out.append(f"  West r{room_number(x - 1, y)}")
            out += [
                "  Points 1",
                "  Description",
                f"  | You are in room {x}-{y} of the grid. Doors lead to the",
                "  | neighbouring rooms, and the floor is worn smooth.",
                "",
            ]
    for i in range(NOUNS):
        out += [
            f"noun n{i}",
            f"  Name {noun_word(i)}",
            f"  Short a thing called {noun_word(i).lower()}",
            f"  Location r{noun_room(i)}",
            "  Description",
            f"  | It is thing number {i}, plain and ordinary.",
        ]
        if is_container(i):
            out += ["  Closable", "  IsOpen no"]
        else:
            out += ["  Movable", "  Weight 1", "  Size 1", "  Points 1"]
        out.append("")
    for i in range(CREATURES):
        out += [
            f"creature c{i}",
            f"  Name {creature_word(i)}",
            f"  Short a creature called {creature_word(i).lower()}",
            f"  Location r{creature_room(i)}",
            "  Gender he",
            "  Description",
            f"  | Creature number {i} watches you calmly.",
            "",
        ]
    entries = 0
    # Every-turn entries: mostly false conditions, as in real games.
    for k in range(EVERY_TURN):
        room = 2 + (k * 2) % ROOMS
        if k % 3 == 0:
            out += ["command ANY", f"  IfRoomEq r{room} IfPercent 50 ShowMessage m{k + 1}"]
        elif k % 3 == 1:
            out += ["command ANY", f"  IfRoomEq r{room} IfFlagOff {k} RaiseFlag {k}"]
        else:
            out += ["command ANY", f"  IfThingCarried n{k % NOUNS} AddToVar {k % 10} 1"]
        entries += 1
    for i in range(CREATURES):
        out += [f"command TELL c{i}", f"  ShowMessage m{100 + i} CommandDone"]
        entries += 1
    for i in range(NOUNS):
        out += [f"command EXAMINE n{i}", f"  IfThingCarried n{i} ShowMessage m{i % 90 + 1} ScanStop"]
        entries += 1
    for k in range(DUMMY_VERBS):
        out += [f"command DUMMY_VERB{k + 1}", f"  ShowMessage m{200 + k} CommandDone"]
        entries += 1
    boxes = [i for i in range(NOUNS) if is_container(i)]
    for j in range(400 - entries):
        i = boxes[j % len(boxes)]
        verb = "OPEN" if j % 2 == 0 else "CLOSE"
        out += [f"command {verb} n{i}", f"  IfThingLocked n{i} ShowMessage m{j + 1} CommandDone"]
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    with open(sys.argv[1], "w") as f:
        f.write(source())

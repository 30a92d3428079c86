#!/usr/bin/env python3
"""Writes the benchmark walk through MAXGAME: a blank line for the title's
RETURN, then COUNT typed commands (10,000 unless told) that move, look, take
and drop, open and close, examine, talk to creatures and trigger the
game's scripts. The same walk every time (a fixed random seed).

    make_walk.py OUT.txt [COUNT]
"""
import random
import sys

import make_max_game as game

MOVES = {"NORTH": (0, -1), "SOUTH": (0, 1), "EAST": (1, 0), "WEST": (-1, 0)}
SHORT = {"NORTH": "N", "SOUTH": "S", "EAST": "E", "WEST": "W"}
MAX_CARRIED = 4


class Walker:
    def __init__(self, seed=12):
        self.rng = random.Random(seed)
        self.x = self.y = 0
        self.where = {i: game.noun_room(i) for i in range(game.NOUNS)}
        self.carried = []
        self.open = set()

    def room(self):
        return game.room_number(self.x, self.y)

    def here(self, table):
        return [i for i, r in table.items() if r == self.room()]

    def move(self):
        ways = [w for w, (dx, dy) in MOVES.items() if 0 <= self.x + dx < game.COLUMNS and 0 <= self.y + dy < game.ROWS]
        way = self.rng.choice(ways)
        dx, dy = MOVES[way]
        self.x += dx
        self.y += dy
        return way if self.rng.randrange(2) else SHORT[way]

    def take(self):
        things = [i for i in self.here(self.where) if not game.is_container(i)]
        if not things or len(self.carried) >= MAX_CARRIED:
            return None
        i = self.rng.choice(things)
        self.where[i] = None
        self.carried.append(i)
        return self.rng.choice(["GET ", "TAKE ", "PICK UP "]) + game.noun_word(i)

    def drop(self):
        if not self.carried:
            return None
        i = self.carried.pop(self.rng.randrange(len(self.carried)))
        self.where[i] = self.room()
        return "DROP " + game.noun_word(i)

    def box(self):
        boxes = [i for i in self.here(self.where) if game.is_container(i)]
        if not boxes:
            return None
        i = boxes[0]
        verb = "CLOSE " if i in self.open else "OPEN "
        self.open ^= {i}
        return verb + game.noun_word(i)

    def examine(self):
        things = self.carried + self.here(self.where)
        return "EXAMINE " + game.noun_word(self.rng.choice(things)) if things else None

    def talk(self):
        here = [i for i in range(game.CREATURES) if game.creature_room(i) == self.room()]
        return "TELL " + game.creature_word(self.rng.choice(here)) if here else None

    def script_verb(self):
        return game.dummy_word(self.rng.randrange(game.DUMMY_VERBS))

    def step(self):
        actions = [
            (self.move, 40),
            (self.take, 12),
            (self.drop, 8),
            (self.box, 8),
            (self.examine, 8),
            (self.talk, 8),
            (self.script_verb, 6),
            (lambda: "LOOK", 5),
            (lambda: "INVENTORY", 3),
            (lambda: "SCORE", 2),
        ]
        while True:
            action = self.rng.choices([a for a, _ in actions], [w for _, w in actions])[0]
            command = action()
            if command:
                return command


def walk(count):
    w = Walker()
    return [""] + [w.step() for _ in range(count)]


if __name__ == "__main__":
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(walk(count)) + "\n")

#!/usr/bin/env python3
"""Compares what two builds of YARNE print for the benchmark walk, byte for
byte: a change that should keep every printed byte is checked with it.

    bench/compare_walk.py OLD_BUILD NEW_BUILD [--commands N]

Each build's own yarne-build writes MAXGAME (the game files of the two must
be the same bytes), then each build's yarne plays the walk (10,000 commands
unless told) in a fresh copy of its game folder, with YARNE_SEED=1, three
ways: plainly, with --seed 1 and with --no-paging. Standard output, standard
error and the exit status of each run are compared. Prints one line for each
way and exits 1 at the first difference, naming its offset and line.

A developer's tool: no test runs it.
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_max_game  # noqa: E402
import make_walk  # noqa: E402

WAYS = {"plainly": [], "with --seed 1": ["--seed", "1"], "with --no-paging": ["--no-paging"]}
ENV = dict(os.environ, YARNE_SEED="1")


def programs(build):
    build = os.path.abspath(build)
    yarne = os.path.join(build, "yarne")
    builder = os.path.join(build, "tools", "yarne-build", "yarne-build")
    for path in (yarne, builder):
        if not os.access(path, os.X_OK):
            sys.exit(f"compare_walk: {path} is not there: build {build} first")
    return yarne, builder


def build_game(builder, folder):
    os.makedirs(folder)
    source = os.path.join(folder, "maxgame.src")
    with open(source, "w") as f:
        f.write(make_max_game.source())
    subprocess.run([builder, "-w", "-o", folder, source], check=True, stdout=subprocess.DEVNULL)
    os.remove(source)


def same_game_files(old, new):
    names = sorted(set(os.listdir(old)) | set(os.listdir(new)))
    _, mismatch, errors = filecmp.cmpfiles(old, new, names, shallow=False)
    return mismatch + errors


def play(yarne, game, options, scratch, walk):
    """One run in a fresh copy of the game folder: (stdout, stderr, status)."""
    folder = tempfile.mkdtemp(dir=scratch)
    for name in os.listdir(game):
        shutil.copy(os.path.join(game, name), folder)
    with open(walk, "rb") as keys:
        run = subprocess.run([yarne, *options, "MAXGAME"], cwd=folder, stdin=keys, capture_output=True, env=ENV)
    return run.stdout, run.stderr, run.returncode


def first_difference(a, b):
    """The offset and line (from 1) of the first byte where a and b differ."""
    at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return at, a[:at].count(b"\n") + 1


def compare(way, old, new):
    for what, a, b in (("standard output", old[0], new[0]), ("standard error", old[1], new[1])):
        if a != b:
            at, line = first_difference(a, b)
            print(f"{way}: the {what} differs at byte {at} (line {line}): " f"{len(a)} bytes before, {len(b)} after")
            return False
    if old[2] != new[2]:
        print(f"{way}: exit status {old[2]} before, {new[2]} after")
        return False
    print(f"{way}: the same {len(old[0])} bytes, exit status {old[2]}")
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old_build")
    ap.add_argument("new_build")
    ap.add_argument("--commands", type=int, default=10000)
    args = ap.parse_args()
    old_yarne, old_builder = programs(args.old_build)
    new_yarne, new_builder = programs(args.new_build)
    scratch = tempfile.mkdtemp(prefix="yarne-compare-")
    try:
        old_game, new_game = os.path.join(scratch, "old"), os.path.join(scratch, "new")
        build_game(old_builder, old_game)
        build_game(new_builder, new_game)
        differing = same_game_files(old_game, new_game)
        if differing:
            print("the game files differ: " + ", ".join(differing))
            return 1
        walk = os.path.join(scratch, "walk.txt")
        with open(walk, "w") as f:
            f.write("\n".join(make_walk.walk(args.commands)) + "\n")
        for way, options in WAYS.items():
            old = play(old_yarne, old_game, options, scratch, walk)
            new = play(new_yarne, new_game, options, scratch, walk)
            if not compare(way, old, new):
                return 1
        return 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

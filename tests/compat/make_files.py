#!/usr/bin/env python3
"""Writes the files a release of YARNE leaves behind into a folder of their
own, so that later versions can be checked to read them (compat_test.py):
the game sources and walkthroughs, the game files the builder makes of
them, saved games, autosaves and printer files, with what each must give
back. The files are made once, by the release's own programs, and kept in
the tree; the tests never write them again.

    make_files.py --build BUILD --out tests/compat/VERSION

BUILD is a build folder of that release (`make build`), and OUT is named
by its version (`yarne --version`). OUT/sources must already hold the games
written for this set (ledger.src, copied from the set of an earlier
release); the demo's and the recipes' sources and walkthroughs are copied
in beside them. A folder that already holds a set is left alone, unless
--again is given (for a set not yet committed).
"""

import argparse
import glob
import json
import os
import shutil
import subprocess
import sys

from compat_play import Scratch, responses_to, resume_offer, run_yarne

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# The sources kept, by the name they are kept under: the demo and the
# recipes of the authors' guide. Games written for this set stay in
# OUT/sources as they are.
COPIED_SOURCES = {
    "lantern": os.path.join(ROOT, "games", "lantern"),
    **{
        os.path.basename(p)[:-4]: os.path.dirname(p)
        for p in glob.glob(os.path.join(ROOT, "tools", "yarne-build", "recipes", "*.src"))
    },
}
EXTRA_GAME_FILES = {"lantern": [os.path.join(ROOT, "games", "lantern", "ORDERFRM.QEX")]}

# The keys that reach the first prompt: RETURN after the introduction, and
# for the demo NO to its instructions.
STARTS = {"lantern": ["", "no"]}
DEFAULT_START = [""]

LANTERN_TO_CRYPT = [
    "get lamp",
    "wear cloak",
    "n",
    "read plaque",
    "e",
    "get key",
    "w",
    "n",
    "talk to keeper",
    "yes",
    "e",
    "get bread",
    "get poker",
    "w",
    "s",
    "e",
    "feed hound",
    "w",
    "w",
    "light lamp",
    "turn candlestick",
]
LANTERN_TO_CELLAR = LANTERN_TO_CRYPT + [
    "unlock chest with key",
    "open chest",
    "get medallion",
    "get flint",
    "u",
    "e",
    "n",
    "e",
    "d",
]
LANTERN_TREASURES_HOME = LANTERN_TO_CELLAR + [
    "throw poker at spider",
    "get coins",
    "u",
    "w",
    "s",
    "s",
    "drop coins",
    "drop medallion",
]

LOOKS = ["score", "look", "inventory"]

# Saved games: (case, game, moves before saving, the names typed at SAVE,
# the name typed at RESTORE, the lines typed after the restore, the room it
# is in). A name of 1 to 3 characters has no extension, and RESTORE does
# not list it: it asks for a name only when it lists some other save.
SAVES = [
    ("lantern_start", "lantern", [], ["start"], "START", LOOKS, "Gatehouse"),
    (
        "lantern_crypt",
        "lantern",
        LANTERN_TO_CRYPT + ["unlock chest with key", "open chest", "get medallion"],
        ["Midway"],
        "midway",
        LOOKS + ["examine lamp", "examine chest"],
        "Crypt",
    ),
    ("lantern_short_name", "lantern", LANTERN_TREASURES_HOME, ["AB", "late"], "ab", LOOKS, "Gatehouse"),
    ("door_opened", "locked_door", ["get key", "unlock door"], ["door"], "door", LOOKS + ["n"], "Hall"),
    ("troll_blocked", "creature_fight", ["get rock", "n"], ["troll"], "TROLL", LOOKS + ["s"], "Under the Bridge"),
    (
        "lamp_lit",
        "lamp_life",
        ["get lamp", "light lamp", "d"],
        ["lamplit"],
        "LAMPLIT.$AV",
        LOOKS + ["wait", "wait"],
        "Mine",
    ),
    ("lever_oiled", "lever_puzzle", ["get can", "oil lever"], ["lever"], "lever", LOOKS + ["pull lever"], "Yard"),
    ("ledger_debt", "ledger", ["borrow", "borrow"], ["debt"], "debt", LOOKS + ["read ledger"], "Counting House"),
]

# Autosaves: (case, game, moves played with --autosave, the lines typed
# after resuming).
AUTOSAVES = [
    ("lantern_first_move", "lantern", ["get lamp"], LOOKS),
    ("lantern_crypt", "lantern", LANTERN_TO_CRYPT, LOOKS + ["examine lamp"]),
    ("lantern_cellar", "lantern", LANTERN_TO_CELLAR, ["throw poker at spider"] + LOOKS),
    ("lamp_lit", "lamp_life", ["get lamp", "light lamp", "d", "look"], LOOKS + ["wait"]),
    ("ledger_debt", "ledger", ["borrow", "borrow", "borrow", "n"], LOOKS + ["s", "read ledger"]),
]

# Printer files, readable and raw: a typo taken back with Backspace, and a
# typed line longer than the screen.
PRINTER_SESSION = [
    "script",
    "get lamp",
    "lokk\b\bok",
    "wear cloak",
    "n",
    "read plaque and examine plaque and look and examine the bronze plaque again",
    "unscript",
    "e",
]
# The readable file is the default one in the current folder; the raw one
# is named by --printer.
PRINTERS = [("readable", "YARNE.PRN", []), ("raw", "RAW.PRN", ["--printer-raw", "--printer", "RAW.PRN"])]


def game_path(out, stem):
    folder = os.path.join(out, "games", stem)
    (dat,) = glob.glob(os.path.join(folder, "*.DAT"))
    return os.path.join(folder, os.path.basename(dat)[:-4])


def copy_sources(out):
    os.makedirs(os.path.join(out, "sources"), exist_ok=True)
    for stem, folder in COPIED_SOURCES.items():
        for ext in (".src", ".walk"):
            shutil.copyfile(os.path.join(folder, stem + ext), os.path.join(out, "sources", stem + ext))


def build_games(build, out):
    builder = os.path.join(build, "tools", "yarne-build", "yarne-build")
    for source in sorted(glob.glob(os.path.join(out, "sources", "*.src"))):
        stem = os.path.basename(source)[:-4]
        folder = os.path.join(out, "games", stem)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        subprocess.run([builder, "-w", "-o", folder, source], check=True)
        for extra in EXTRA_GAME_FILES.get(stem, []):
            shutil.copyfile(extra, os.path.join(folder, os.path.basename(extra)))


def room_after(yarne, game, folder, keys):
    """The room a run of `keys` in `folder` ends in, as the autosave's
    question names it."""
    run_yarne(yarne, game, folder, keys, ["--autosave"])
    offered = resume_offer(run_yarne(yarne, game, folder, [], ["--autosave"]))
    if offered is None:
        raise AssertionError(f"no autosave offered after {keys!r}")
    return offered[0]


def make_save(yarne, out, case, stem, moves, names, typed, after, room):
    game, start = game_path(out, stem), STARTS.get(stem, DEFAULT_START)
    target = os.path.join(out, "saves", case)
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    with Scratch() as folder:
        saving = [key for name in names for key in ("save", name)]
        run_yarne(yarne, game, folder, start + moves + saving)
        written = sorted(os.listdir(folder))
        for name in written:
            shutil.copyfile(os.path.join(folder, name), os.path.join(target, name))
    restore = ["restore", typed]
    with Scratch() as folder:
        copy_files(target, written, folder)
        shown = responses_to(run_yarne(yarne, game, folder, start + restore + after), after)
    with Scratch() as folder:
        copy_files(target, written, folder)
        found = room_after(yarne, game, folder, start + restore)
    if found != room:
        raise AssertionError(f"{case}: restored in {found!r}, not {room!r}")
    restored = typed.upper() if len(typed) < 4 or typed.upper().endswith(".$AV") else typed.upper() + ".$AV"
    record = {
        "game": stem,
        "files": written,
        "restored": restored,
        "typed": typed,
        "room": room,
        "score": score_of(shown["SCORE"]),
        "start": start,
        "after": shown,
    }
    write_json(os.path.join(target, "expected.json"), record)


def copy_files(source, names, folder):
    for name in names:
        shutil.copyfile(os.path.join(source, name), os.path.join(folder, name))


def make_autosave(yarne, out, case, stem, moves, after):
    game, start = game_path(out, stem), STARTS.get(stem, DEFAULT_START)
    target = os.path.join(out, "autosaves", case)
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    with Scratch() as folder:
        run_yarne(yarne, game, folder, start + moves, ["--autosave"])
        (written,) = os.listdir(folder)
        shutil.copyfile(os.path.join(folder, written), os.path.join(target, written))
        output = run_yarne(yarne, game, folder, ["y"] + after, ["--autosave"])
    room, move = resume_offer(output)
    shown = responses_to(output, after)
    record = {
        "game": stem,
        "file": written,
        "room": room,
        "move": move,
        "score": score_of(shown["SCORE"]),
        "after": shown,
    }
    write_json(os.path.join(target, "expected.json"), record)


def make_printer_file(yarne, out, kind, name, options):
    game = game_path(out, "lantern")
    target = os.path.join(out, "printer", kind)
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    with Scratch() as folder:
        run_yarne(yarne, game, folder, STARTS["lantern"] + PRINTER_SESSION, options)
        shutil.copyfile(os.path.join(folder, name), os.path.join(target, name))
    record = {
        "game": "lantern",
        "file": name,
        "options": options,
        "raw": "--printer-raw" in options,
        "start": STARTS["lantern"],
        "typed": PRINTER_SESSION,
    }
    write_json(os.path.join(target, "expected.json"), record)


def score_of(lines):
    for line in lines:
        if line.startswith("Your score is "):
            return int(line.split()[3])
    raise AssertionError(f"no score in {lines!r}")


def write_json(path, record):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(record, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--again", action="store_true")
    args = parser.parse_args()
    build, out = os.path.abspath(args.build), os.path.abspath(args.out)
    yarne = os.path.join(build, "yarne")
    version = subprocess.run([yarne, "--version"], stdout=subprocess.PIPE, text=True, check=True).stdout.split()[-1]
    if os.path.basename(out) != version:
        print(f"make_files: {build} is YARNE {version}, not {os.path.basename(out)}", file=sys.stderr)
        return 2
    if os.path.isdir(os.path.join(out, "games")) and not args.again:
        print(f"make_files: {out} already holds the files of {version} (--again replaces them)", file=sys.stderr)
        return 2
    copy_sources(out)
    build_games(build, out)
    for save in SAVES:
        make_save(yarne, out, *save)
    for autosave in AUTOSAVES:
        make_autosave(yarne, out, *autosave)
    for printer in PRINTERS:
        make_printer_file(yarne, out, *printer)
    return 0


if __name__ == "__main__":
    sys.exit(main())

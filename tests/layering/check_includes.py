#!/usr/bin/env python3
"""Checks that every source folder includes only the folders below it.

The layers, bottom to top (the README's layout table lists the same):
  world                      the world model and the text helpers
  platform                   the interfaces the engine sees, portable code
  the engine, one folder above the other:
    state                    the run state Game and the records it holds
    console                  the output channel and line entry
    parser                   a typed line into a parsed command; names of things
    texts                    the author's texts, placeholders, room description
    verbs                    the built-in world actions
    creatures                hostility and combat
    script                   the command-script interpreter
    game                     loading, save and restore, colours, order form
    turn                     verb dispatch, the main loop, death
    startup                  from the command line to the first prompt
  host                       the file system
  frontend/screen            the text screen the screen front ends keep
  frontend/*                 the front ends, and nothing else
  shell                      the program's shell: its options, the front end
                             it picks, how it ends
  builder                    the game builder
A file may include its own folder and the folders its layer allows.
"""
import pathlib
import re
import sys

# The engine's folders, bottom to top: each may include the ones before it.
ENGINE = [
    "state",
    "console",
    "parser",
    "texts",
    "verbs",
    "creatures",
    "script",
    "game",
    "turn",
    "startup",
]
BASE = {"world", "platform"}


def engine_layers() -> dict:
    return {folder: {folder, *ENGINE[:i]} | BASE for i, folder in enumerate(ENGINE)}


ALLOWED = {
    "world": {"world"},
    "platform": {"platform", "world"},
    **engine_layers(),
    "host": {"host", "platform", "world"},
    "frontend/plain": {"frontend/plain", "host", "platform"},
    "frontend/screen": {"frontend/screen", "platform"},
    "frontend/terminal": {"frontend/terminal", "frontend/screen", "host", "platform"},
    "frontend/web": {"frontend/web", "frontend/screen", "platform", "world"},
    "shell": {"shell", "frontend/plain", "frontend/terminal", "host", "platform"},
    "builder": {"builder"} | set(ENGINE) | BASE,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path: pathlib.Path, src: pathlib.Path) -> str:
    return path.parent.relative_to(src).as_posix()


def included_folder(name: str) -> str:
    parts = name.split("/")
    if len(parts) >= 3 and parts[0] == "frontend":
        return "/".join(parts[:2])
    return parts[0] if len(parts) > 1 else ""


def faults_in(src: pathlib.Path) -> list:
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.parent == src:
            continue  # the program's entry point may use everything
        folder = folder_of(path, src)
        allowed = ALLOWED.get(folder)
        if allowed is None:
            faults.append(f"{path.relative_to(src)}: the folder {folder} has no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = included_folder(m.group(1))
            if target and target not in allowed:
                faults.append(f"{path.relative_to(src)}:{number}: includes {m.group(1)}")
    return faults


def main() -> int:
    faults = faults_in(pathlib.Path(sys.argv[1]).resolve())
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

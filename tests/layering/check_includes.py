#!/usr/bin/env python3
"""Checks that every source folder includes only the folders below it.

The layers, bottom to top (the README's layout table lists the same):
  world                      the world model and the text helpers
  platform                   the interfaces the engine sees, portable code
  the engine, one folder above the other:
    state                    the run state: the session Game, its parts, the records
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

Within the engine, the run state is split by owner (STATE_REACH below): a
folder that needs only some of the run's records may not reach the others,
through any chain of includes.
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

# The session, state/game.h: the options, the disk, the random numbers,
# YARNE's additions (undo, the autosave, its own commands) and the turn's own
# record, holding the run's parts; state/additions.h is the additions alone.
SESSION = {"state/game.h", "state/additions.h"}
# The parts (state/parts.h): the console, the story, the play; everything of
# state/ but the session.
PARTS = "every state header but the session's"
# The state headers a folder may reach, when not all of them. A folder not
# named here may reach the whole session, for the reason SEES_THE_WHOLE gives.
STATE_REACH = {
    "console": {"state/console_state.h"},  # the console's own record only
    "parser": PARTS,  # the story's words, the play, the console (given its line)
    "texts": PARTS,  # the story's texts, the play, the console
    "verbs": PARTS,  # the play, the story, the console
    "creatures": PARTS,  # the play, the console
    "script": PARTS,  # the play, the story's entries, the console; given the random numbers
}
SEES_THE_WHOLE = {
    "state": "holds the records, the session among them",
    "game": "the disk, the options and the additions: save and restore, the autosave, undo",
    "turn": "the options (--strict) and the additions (undo, the autosave) around each line",
    "startup": "starts the session",
    "builder": "loads a game with the engine's loader",
}
# The files of state/ that are the session's own and may reach it; the rest of
# state/ are the parts, which never do.
SESSION_FILES = SESSION | {"state/random.cpp"}


def folder_of(path: pathlib.Path, src: pathlib.Path) -> str:
    return path.parent.relative_to(src).as_posix()


def included_folder(name: str) -> str:
    parts = name.split("/")
    if len(parts) >= 3 and parts[0] == "frontend":
        return "/".join(parts[:2])
    return parts[0] if len(parts) > 1 else ""


def includes_of(path: pathlib.Path, src: pathlib.Path) -> list:
    """The headers of src that the file includes, as names relative to src."""
    names = []
    for line in path.read_text(encoding="utf-8").splitlines():
        m = INCLUDE.match(line)
        if m and (src / m.group(1)).is_file():
            names.append(m.group(1))
    return names


def reached(path: pathlib.Path, src: pathlib.Path) -> dict:
    """Every header of src the file reaches, each with the chain that reaches it."""
    chains = {}
    todo = [(name, [name]) for name in includes_of(path, src)]
    while todo:
        name, chain = todo.pop()
        if name in chains:
            continue
        chains[name] = chain
        todo.extend((n, chain + [n]) for n in includes_of(src / name, src) if n not in chains)
    return chains


def state_faults(path: pathlib.Path, src: pathlib.Path, folder: str) -> list:
    """The state headers the file reaches that its folder may not."""
    name = path.relative_to(src).as_posix()
    if folder == "state":
        if name in SESSION_FILES:
            return []
        forbidden = lambda header: header in SESSION  # noqa: E731
    elif folder in STATE_REACH:
        allowed = STATE_REACH[folder]
        forbidden = (
            (lambda header: header in SESSION)
            if allowed == PARTS
            else (lambda header: header not in allowed)  # noqa: E731
        )
    else:
        return []
    faults = []
    for header, chain in sorted(reached(path, src).items()):
        if header.startswith("state/") and forbidden(header):
            faults.append(
                f"{name}: reaches {header}, which the folder {folder} may not " f"(through {' > '.join(chain)})"
            )
    return faults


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
        faults.extend(state_faults(path, src, folder))
    return faults


def main() -> int:
    faults = faults_in(pathlib.Path(sys.argv[1]).resolve())
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (corpus/<target>/) from the
transcript fixtures and the demo game. Run it again when their formats
change; the corpora are kept in the tree.

    make_seeds.py --yarne build/yarne --builder build/tools/yarne-build/yarne-build
"""

import argparse
import glob
import hashlib
import os
import re
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEMO = os.path.join(ROOT, "games", "lantern", "lantern.src")
FIXTURES = sorted(glob.glob(os.path.join(ROOT, "tests", "transcript", "fixtures", "*.src")))
CASES = sorted(glob.glob(os.path.join(ROOT, "tests", "transcript", "cases", "*.case")))
MARKER = b"@@FILE@@\n"
EXTENSIONS = [".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$", ".TTL", ".INS"]


def write_seed(target, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def build(builder, source, into):
    subprocess.run([builder, "-o", into, source], check=True, capture_output=True)
    da1 = next(n for n in os.listdir(into) if n.upper().endswith(".DA1"))
    return da1[:-4]


def read(path):
    if not os.path.exists(path):
        return b""
    with open(path, "rb") as f:
        return f.read()


def sections(case_text):
    found, name, lines = {}, None, []
    for line in case_text.split("\n"):
        m = re.match(r"^=== (\w+)$", line)
        if m:
            if name:
                found[name] = "\n".join(lines)
            name, lines = m.group(1), []
        elif name:
            lines.append(line)
    if name:
        found[name] = "\n".join(lines)
    return found


def load_game_seeds(builder, work):
    for source in [DEMO, *FIXTURES]:
        folder = os.path.join(work, os.path.basename(source))
        base = build(builder, source, folder)
        parts = [read(os.path.join(folder, base + ext)) for ext in EXTENSIONS]
        write_seed("load_game", MARKER.join(parts))


def typed_line_seeds():
    """The typed lines of the demo game's transcripts, after start-up's keys."""
    for case in CASES:
        with open(case, encoding="utf-8") as f:
            s = sections(f.read())
        if "lantern.src" not in s.get("sourcefile", "") or "input" not in s:
            continue
        lines = s["input"].split("\n")[2:]
        if lines:
            write_seed("typed_line", ("\n".join(lines) + "\n").encode("cp437", "replace"))
    for keys in [
        "LOOK\n",
        "GET ALL\nINVENTORY\n",
        "QUIT\nN\n",
        "SAVE\nONE\nRESTORE\nONE\n",
        "EXAMINE\n",
        "NORTH THEN SOUTH AND WAIT\n",
        "COLORS WHITE YELLOW BLUE\n",
        "\x1bH\x1bP\x1b;?\n",
        "GET LAMP\nNORTH AND EAST\n/UNDO\n/UNDO\n/REDO\nSAVE\nONE\nRESTORE\nONE\n/UNDO\n"
        "/AUTOSAVE OFF\n/HELP\n/VERSION\n/X\n",
    ]:
        write_seed("typed_line", keys.encode())


def restore_seeds(yarne, builder, work):
    """Games saved by the demo game, renamed to FUZZ as the target plays it."""
    folder = os.path.join(work, "saves")
    base = build(builder, DEMO, folder)
    for name in os.listdir(folder):
        if name.startswith(base):
            os.rename(os.path.join(folder, name), os.path.join(folder, "FUZZ" + name[len(base) :]))
    for i, moves in enumerate(["", "north\nget all\n", "north\nwest\nget all\neast\nsouth\n"]):
        keys = "\nn\n" + moves + "save\nseed%d\n" % i
        subprocess.run(
            [yarne, "FUZZ"],
            cwd=folder,
            input=keys.encode(),
            capture_output=True,
            env={**os.environ, "YARNE_SEED": "1"},
            timeout=30,
        )
        write_seed("restore", read(os.path.join(folder, "SEED%d.$AV" % i)))


def resume_seeds(yarne, builder, work):
    """Autosaves kept by the demo game, renamed to FUZZ as the target plays it:
    whole, without the section after the saved game (as an earlier YARNE
    wrote them), and with facts of their own after it."""
    folder = os.path.join(work, "autosaves")
    base = build(builder, DEMO, folder)
    for name in os.listdir(folder):
        if name.startswith(base):
            os.rename(os.path.join(folder, name), os.path.join(folder, "FUZZ" + name[len(base) :]))
    kept = os.path.join(folder, "FUZZ.AUTOSAVE")
    for moves in ["look\n", "north\nexamine plaque\n", "north\nwest\nget all\neast\nsouth\nxyzzy\n"]:
        keys = "\nn\n" + moves
        subprocess.run(
            [yarne, "--autosave", "FUZZ"],
            cwd=folder,
            input=keys.encode(),
            capture_output=True,
            env={**os.environ, "YARNE_SEED": "1"},
            timeout=30,
        )
        data = read(kept)
        os.remove(kept)
        write_seed("resume", data)
        section = data.find(b"YARNE AUTOSAVE\r\n")
        write_seed("resume", data[:section])
        write_seed("resume", data + b"LATER_FACT 1 2 3\r\nNOUN 200 201 TRUE\r\nPARSER_PRONOUN %41\r\n")


def command_table_seeds(builder, work):
    """Command entries of the demo game, whole, as the table's bytes."""
    folder = os.path.join(work, "commands")
    base = build(builder, DEMO, folder)
    da5 = read(os.path.join(folder, base + ".DA5"))
    for i in range(0, min(len(da5), 131 * 8), 131):
        write_seed("command_table", bytes(range(64)) + da5[i : i + 131 * 2] + b"y\nyes\n12\n")
    write_seed("command_table", b"\x00" * 64)


def scripted_game_seeds():
    """Every transcript case with a source of its own: the source, then what
    the case types."""
    for case in CASES:
        with open(case, encoding="utf-8") as f:
            s = sections(f.read())
        if "source" not in s or "input" not in s:
            continue
        data = s["source"] + "\n@@KEYS@@\n" + s["input"] + "\n"
        write_seed("scripted_game", data.encode("utf-8"))


def key_seeds():
    for keys in [
        b"\x00abc\r\n",
        b"\x00\x1b[A\x1b[B\x1b[C\x1b[D",
        b"\x01\x00\x03\x1b[15~\x1bOP",
        b"\x02\x00\x05\x00\x20\x1b[" + b"1" * 40 + b"~x",
        b"\x00\xe2\x94\x80\xc3\xa9",
        b"\x03\x00\x01\x00\x02\x00\x03\x1b[[A\x1b\x1bx\x7f\x08",
    ]:
        write_seed("keys", keys)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--builder", required=True)
    args = parser.parse_args()
    shutil.rmtree(os.path.join(HERE, "corpus"), ignore_errors=True)
    with tempfile.TemporaryDirectory() as work:
        load_game_seeds(args.builder, work)
        typed_line_seeds()
        restore_seeds(os.path.abspath(args.yarne), args.builder, work)
        resume_seeds(os.path.abspath(args.yarne), args.builder, work)
        command_table_seeds(args.builder, work)
    scripted_game_seeds()
    key_seeds()


if __name__ == "__main__":
    main()

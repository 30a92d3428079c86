#!/usr/bin/env python3
"""Runs one transcript case: builds its fixture game with yarne-build, plays
it with yarne in plain-stream mode and compares the whole output with the
case's expected text. See README.md beside this file for the case format."""

import argparse
import difflib
import os
import re
import subprocess
import sys
import tempfile

SECTION = re.compile(r"^=== ([a-z]+)\s*$")
KNOWN = {"source", "sourcefile", "input", "stdout", "stderr", "status", "printer", "setup", "args", "seed", "from"}
PROMPT = "What Now? "


def read_case(path):
    """The sections of a case file: name -> text."""
    sections = {}
    name = None
    with open(path, encoding="utf-8", newline="") as f:
        for line in f.read().splitlines(keepends=True):
            m = SECTION.match(line)
            if m:
                name = m.group(1)
                if name not in KNOWN:
                    raise SystemExit(f"{path}: unknown section '{name}'")
                if name in sections:
                    raise SystemExit(f"{path}: section '{name}' given twice")
                sections[name] = ""
            elif name is not None:
                sections[name] += line
    # In the expected texts the last line end only closes the section.
    for name in ("stdout", "stderr", "printer"):
        if name in sections and sections[name].endswith("\n"):
            sections[name] = sections[name][:-1]
    return sections


def visible(lines):
    """Lines with their trailing blanks shown, for the diff."""
    out = []
    for line in lines:
        stripped = line.rstrip(" ")
        out.append(stripped + "·" * (len(line) - len(stripped)) + "\n")
    return out


def compare(what, expected, actual):
    if expected == actual:
        return True
    diff = difflib.unified_diff(
        visible(expected.split("\n")),
        visible(actual.split("\n")),
        f"expected {what}",
        f"actual {what}",
    )
    sys.stdout.write(f"--- {what} differs (· marks a trailing blank):\n")
    sys.stdout.writelines(diff)
    return False


EXPECTED = re.compile(r"^=== (stdout|stderr|status|printer)\s*$")


def update_case(path, stdout, stderr, status, printed):
    """Replaces the expected sections (which stand last in a case) by the
    actual results."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().splitlines(keepends=True)
    keep = []
    for line in lines:
        if EXPECTED.match(line):
            break
        keep.append(line)
    text = "".join(keep)
    if not text.endswith("\n"):
        text += "\n"
    text += f"=== stdout\n{stdout}\n"
    if stderr:
        text += f"=== stderr\n{stderr}\n"
    if status != 0:
        text += f"=== status\n{status}\n"
    if printed is not None:
        text += f"=== printer\n{printed}\n"
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


BANNER_END = "Reading data, please wait (should take 10 to 15 seconds)\n"


def compared_part(case, stdout):
    """The part of the output a case compares: all of it; with `from` set to
    `after the banner`, everything after the start-up banner (the title and the
    credits, up to the line that asks to wait for the data); with `from` set
    to `first prompt`, everything from the first prompt on. The cases about
    the start-up compare the whole output."""
    start = case.get("from", "").strip()
    if start == "":
        return stdout
    if start == "after the banner":
        at = stdout.find(BANNER_END)
        return stdout[at + len(BANNER_END) :] if at >= 0 else stdout
    if start == "first prompt":
        at = stdout.find(PROMPT)
        return stdout[at:] if at >= 0 else stdout
    raise SystemExit(f"unknown 'from': {start!r} ('after the banner' or 'first prompt')")


def setup_helpers(gamedir):
    """What a case's setup code can use; it runs in the game's directory."""

    def path(name):
        return os.path.join(gamedir, name)

    def remove(name):
        os.remove(path(name))

    def truncate(name, size):
        with open(path(name), "r+b") as f:
            f.truncate(size)

    def size(name):
        return os.path.getsize(path(name))

    def set_line(name, number, text):
        """Replaces line `number` (from 1) of a text file."""
        with open(path(name), "rb") as f:
            lines = f.read().split(b"\r\n")
        lines[number - 1] = text.encode("cp437")
        with open(path(name), "wb") as f:
            f.write(b"\r\n".join(lines))

    def keep_lines(name, count):
        """Cuts a text file after its first `count` lines."""
        with open(path(name), "rb") as f:
            lines = f.read().split(b"\r\n")
        with open(path(name), "wb") as f:
            f.write(b"".join(line + b"\r\n" for line in lines[:count]))

    return {
        "os": os,
        "gamedir": gamedir,
        "path": path,
        "remove": remove,
        "truncate": truncate,
        "size": size,
        "set_line": set_line,
        "keep_lines": keep_lines,
    }


def printer_text(data):
    """The readable printer file is UTF-8; the printer's own bytes
    (--printer-raw, --strict) are in the PC character set."""
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp437")


def game_name(source):
    m = re.search(r"^\s*game\s+(\S+)", source, re.MULTILINE | re.IGNORECASE)
    return m.group(1).upper() if m else "GAME"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--yarne", required=True)
    ap.add_argument("--builder", required=True)
    ap.add_argument("--update", action="store_true", help="rewrite the case's expected sections with the actual output")
    ap.add_argument("case")
    opts = ap.parse_args()
    opts.yarne = os.path.abspath(opts.yarne)
    opts.builder = os.path.abspath(opts.builder)

    case = read_case(opts.case)
    with tempfile.TemporaryDirectory(prefix="yarne-case-") as tmp:
        gamedir = os.path.join(tmp, "game")
        os.mkdir(gamedir)
        if "sourcefile" in case:
            # A game source kept elsewhere in the tree, relative to the case.
            src = os.path.join(os.path.dirname(os.path.abspath(opts.case)), case["sourcefile"].strip())
            with open(src, encoding="utf-8") as f:
                case["source"] = f.read()
        else:
            src = os.path.join(tmp, "fixture.src")
            with open(src, "w", encoding="utf-8", newline="") as f:
                f.write(case.get("source", ""))
        built = subprocess.run([opts.builder, "-o", gamedir, src], capture_output=True, text=True)
        if built.returncode != 0:
            print(f"the fixture does not build:\n{built.stderr}")
            return 1
        if "setup" in case:
            exec(compile(case["setup"], f"{opts.case}:setup", "exec"), setup_helpers(gamedir))
        args = case["args"].split() if "args" in case else [game_name(case.get("source", ""))]
        printer = os.path.join(tmp, "PRINTER.PRN")
        env = dict(os.environ)
        env["YARNE_SEED"] = case.get("seed", "1").strip()
        env["YARNE_PRINTER"] = printer
        try:
            run = subprocess.run(
                [opts.yarne, *args],
                cwd=gamedir,
                env=env,
                input=case.get("input", "").encode("utf-8"),
                capture_output=True,
                timeout=60,
            )
        except subprocess.TimeoutExpired:
            print("yarne did not finish within 60 seconds")
            return 1
        stdout = compared_part(case, run.stdout.decode("utf-8", errors="replace"))
        stderr = run.stderr.decode("utf-8", errors="replace")
        # The game's folder is a fresh temporary one: named GAMEDIR in cases.
        for folder in (os.path.realpath(gamedir), gamedir):
            stderr = stderr.replace(folder, "GAMEDIR")
        printed = ""
        if os.path.exists(printer):
            with open(printer, "rb") as f:
                printed = printer_text(f.read())
        if opts.update:
            update_case(
                opts.case, stdout, stderr, run.returncode, printed.replace("\r\n", "\n") if "printer" in case else None
            )
            return 0

        ok = compare("stdout", case.get("stdout", ""), stdout)
        ok = compare("stderr", case.get("stderr", ""), stderr) and ok
        want = int(case.get("status", "0").strip() or 0)
        if run.returncode != want:
            print(f"--- exit status {run.returncode}, expected {want}")
            ok = False
        if "printer" in case:
            ok = compare("printer", case["printer"], printed.replace("\r\n", "\n")) and ok
        return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

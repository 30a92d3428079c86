#!/usr/bin/env python3
"""Types the example commands of the README into the demo game: each text in
backticks made of capital letters and blanks (and YARNE's own commands,
which start with "/") in the Keys paragraph and in the section on YARNE's
own commands, in the order they stand there. The game must understand
every one: none may be answered with one of the parser's refusals, or
with the answer to a "/" command YARNE does not have.

    readme_examples_test.py --yarne <yarne> --readme README.md --game <dir>/LANTERN
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

REFUSALS = ("I don't understand", "Eh?", "You need a preposition and object", "is not one of YARNE's commands")
PROMPT = "What Now? "


def examples(readme):
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    keys = re.search(r"^\*\*Keys\.\*\*(.*?)(?:\n\n|\Z)", text, re.S | re.M)
    own = re.search(r"^### YARNE's own commands(.*?)(?:^#|\Z)", text, re.S | re.M)
    if not keys or not own:
        raise SystemExit("FAILED: the README has no **Keys.** paragraph or no section on " "YARNE's own commands")
    found = [
        " ".join(c.split())
        for part in (keys.group(1), own.group(1))
        for c in re.findall(r"`(/?[A-Z][A-Z\s]*[A-Z])`", part)
    ]
    if len(found) < 3:
        raise SystemExit(f"FAILED: too few examples found in the Keys paragraph: {found}")
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--yarne", required=True)
    ap.add_argument("--readme", required=True)
    ap.add_argument("--game", required=True)
    opts = ap.parse_args()
    commands = examples(opts.readme)
    keys = "\nn\n" + "".join(c + "\n" for c in commands) + "QUIT\nY\n"
    with tempfile.TemporaryDirectory(prefix="yarne-readme-") as here:
        run = subprocess.run(
            [os.path.abspath(opts.yarne), "--no-paging", os.path.abspath(opts.game)],
            cwd=here,
            input=keys.encode(),
            capture_output=True,
            timeout=60,
            env={"YARNE_SEED": "1"},
        )
    out = run.stdout.decode("utf-8", errors="replace")
    # What follows each prompt: the echoed command, then the game's answer.
    answers = out.split(PROMPT)[1:]
    failed = []
    for command, answer in zip(commands, answers):
        if not answer.startswith(command + "\n"):
            failed.append(f"{command}: not the command answered next: {answer.strip()!r}")
            break
        if any(r in answer for r in REFUSALS):
            failed.append(f"{command}: {answer.strip()}")
    if len(answers) < len(commands):
        failed.append("the game ended before every example was typed")
    if run.returncode != 0 or failed:
        print(
            "FAILED: the README's examples in the demo:\n  "
            + "\n  ".join(failed)
            + f"\n(exit status {run.returncode})\n{out}"
        )
        return 1
    print(f"cli.readme_examples: passed ({', '.join(commands)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())

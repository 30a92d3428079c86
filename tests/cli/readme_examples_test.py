#!/usr/bin/env python3
"""Types the example commands of the README's Keys paragraph (each text in
backticks made of capital letters and blanks) into the demo game, in the
order they stand there, and checks that the game understands every one:
none may be answered with one of the parser's refusals.

    readme_examples_test.py --yarne <yarne> --readme README.md --game <dir>/LANTERN
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

REFUSALS = ("I don't understand", "Eh?", "You need a preposition and object")
PROMPT = "What Now? "


def examples(readme):
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    keys = re.search(r"^\*\*Keys\.\*\*(.*?)(?:\n\n|\Z)", text, re.S | re.M)
    if not keys:
        raise SystemExit("FAILED: the README has no **Keys.** paragraph")
    found = [" ".join(c.split()) for c in re.findall(r"`([A-Z][A-Z\s]*[A-Z])`", keys.group(1))]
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
        run = subprocess.run([os.path.abspath(opts.yarne), "--no-paging",
                              os.path.abspath(opts.game)], cwd=here, input=keys.encode(),
                             capture_output=True, timeout=60, env={"YARNE_SEED": "1"})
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
        print("FAILED: the README's examples in the demo:\n  " + "\n  ".join(failed) +
              f"\n(exit status {run.returncode})\n{out}")
        return 1
    print(f"cli.readme_examples: passed ({', '.join(commands)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())

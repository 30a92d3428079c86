#!/usr/bin/env python3
"""yarne-test on the demo's walkthrough with one expectation made wrong: exit
status 1 and, on standard output, the walkthrough's line, what failed and
the response it was checked against; and a malformed expectation, exit 2.

    failures_test.py --runner <yarne-test> --game <lantern.src> --walk <lantern.walk>
"""

import argparse
import os
import subprocess
import sys
import tempfile

# (what the lines are, what they become, which of the new lines fails, the
# report's first line, a line of the response)
CHANGES = [
    (
        "# expect The lamp is now lit!",
        "# expect The lamp is now dark!",
        0,
        'the response does not hold "The lamp is now dark!"',
        "The lamp is now lit!",
    ),
    ("# score 10", "# score 11", 0, "the score is 10, not 11", "air tastes of dust. Steps lead up."),
    ("# room Crypt", "# room Chapel", 0, 'the room is "Crypt", not "Chapel"', "  An oak chest "),
    (
        "feed hound\n# expect",
        "feed hound\n# won\n# expect",
        1,
        "the game is not won",
        "decides that you are its new best friend.",
    ),
    (
        "# won",
        "# won\nlook",
        1,
        "the game has ended, and this line cannot be typed",
        "*** Congratulations. You have won the game. ***",
    ),
]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runner", required=True)
    ap.add_argument("--game", required=True)
    ap.add_argument("--walk", required=True)
    opts = ap.parse_args()
    with open(opts.walk, encoding="utf-8") as f:
        walk = f.read()
    faults = []
    with tempfile.TemporaryDirectory(prefix="yarne-walk-") as tmp:
        path = os.path.join(tmp, "changed.walk")
        for old, new, failing, report, response in CHANGES:
            if old not in walk:
                faults.append(f"the walkthrough has no {old!r}")
                continue
            changed = walk.replace(old, new, 1)
            line = changed[: changed.index(new)].count("\n") + 1 + failing
            with open(path, "w", encoding="utf-8") as f:
                f.write(changed)
            run = subprocess.run([opts.runner, path, opts.game], capture_output=True, text=True)
            first = f"{path}:{line}: {report}; the response was:"
            lines = run.stdout.split("\n")
            if run.returncode != 1 or lines[0] != first or response not in lines:
                faults.append(
                    f"{new!r}: status {run.returncode}, expected the report\n{first}\n"
                    f"with the line {response!r}; it said:\n{run.stdout}{run.stderr}"
                )
        for line, said in (
            ("# score", "needs what it expects"),
            ("# score ten", "needs a whole number, not 'ten'"),
            ("# won now", "takes nothing more"),
        ):
            with open(path, "w", encoding="utf-8") as f:
                f.write(f"\n{line}\n")
            run = subprocess.run([opts.runner, path, opts.game], capture_output=True, text=True)
            expected = f"{path}:2: # {line.split()[1]} {said}\n"
            if run.returncode != 2 or run.stderr != expected:
                faults.append(f"{line!r}: status {run.returncode}: {run.stderr}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

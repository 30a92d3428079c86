#!/usr/bin/env python3
"""yarne-test on the demo's walkthrough with one expectation made wrong: exit
status 1 and, on standard output, the walkthrough's line, what failed and
the response it was checked against; and a malformed expectation, exit 2.
A misspelt directive is a mistake too (exit 2, with its line), while a
comment that only looks a little like one stays a comment. With
--keep-going every failure is reported; --junit FILE writes a JUnit XML
report that holds each failure (and each mistake of a walkthrough that
cannot be played).

    failures_test.py --runner <yarne-test> --game <lantern.src> --walk <lantern.walk>
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# A directive in other letters or a letter or two from one, and the one it
# seems meant to be.
MISSPELT = [
    ("# Expect The lamp", "expect"),
    ("# EXPECT The lamp", "expect"),
    ("# expects The lamp", "expect"),
    ("# exepct The lamp", "expect"),
    ("# rooom Nave", "room"),
    ("# Room Nave", "room"),
    ("# scroe 5", "score"),
    ("# Won", "won"),
    ("# wno", "won"),
]
# Comments that stay comments.
COMMENTS = [
    "# In the hut it counts from anywhere.",
    "# The walkthrough of LANTERN",
    "# RETURN after the introduction.",
    "# on to the tower",
    "# some time later",
    "## expect nothing, this is a comment",
    "#",
    "# 5 points",
]

# Two expectations of the demo's walkthrough made wrong: their lines and
# their reports' first lines.
TWO_WRONG = [
    (
        "# expect The lamp is now lit!",
        "# expect The lamp is now dark!",
        'the response does not hold "The lamp is now dark!"',
    ),
    ("# score 10", "# score 11", "the score is 10, not 11"),
]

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
        mistakes = os.path.join(tmp, "mistakes.xml")
        for line, meant in MISSPELT:
            with open(path, "w", encoding="utf-8") as f:
                f.write(f"\n{line}\n")
            run = subprocess.run([opts.runner, "--junit", mistakes, path, opts.game], capture_output=True, text=True)
            word = line.split()[1]
            expected = (
                f"{path}:2: '# {word}' is not a directive; did you mean '# {meant}'? "
                "(a comment that starts with such a word is written '## ...')\n"
            )
            if run.returncode != 2 or run.stderr != expected:
                faults.append(f"{line!r}: status {run.returncode}: {run.stderr}")
            try:
                errors = [e.get("message") for e in ET.parse(mistakes).iter("error")]
            except (ET.ParseError, OSError) as e:
                errors = [str(e)]
            if errors != [expected.rstrip("\n")]:
                faults.append(f"{line!r}: the JUnit report's errors are {errors}")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n" + "\n".join(COMMENTS) + "\n")
        run = subprocess.run([opts.runner, path, opts.game], capture_output=True, text=True)
        if run.returncode != 0:
            faults.append(f"comments: status {run.returncode}: {run.stderr}{run.stdout}")

        changed = walk
        for old, new, _ in TWO_WRONG:
            changed = changed.replace(old, new, 1)
        with open(path, "w", encoding="utf-8") as f:
            f.write(changed)
        firsts = [
            f"{path}:{changed[: changed.index(new)].count(chr(10)) + 1}: {report}; " "the response was:"
            for _, new, report in TWO_WRONG
        ]
        junit = os.path.join(tmp, "report.xml")
        expectations = len(re.findall(r"^# (expect|score|room|won)\b", walk, re.M))
        for keep_going in (False, True):
            args = [opts.runner] + (["--keep-going"] if keep_going else []) + ["--junit", junit, path, opts.game]
            run = subprocess.run(args, capture_output=True, text=True)
            reported = [line for line in run.stdout.split("\n") if line in firsts]
            wanted = firsts if keep_going else firsts[:1]
            if run.returncode != 1 or reported != wanted:
                faults.append(
                    f"keep going {keep_going}: status {run.returncode}, reported "
                    f"{reported}, expected {wanted}:\n{run.stdout}"
                )
            try:
                suite = ET.parse(junit).getroot().find("testsuite")
            except (ET.ParseError, OSError) as e:
                faults.append(f"keep going {keep_going}: the JUnit report: {e}")
                continue
            cases = suite.findall("testcase")
            failed = [c.find("failure").get("message") for c in cases if c.find("failure") is not None]
            skipped = [c for c in cases if c.find("skipped") is not None]
            if (
                failed != wanted
                or suite.get("failures") != str(len(wanted))
                or suite.get("tests") != str(len(cases))
                or len(cases) != expectations
                or (skipped == []) == (not keep_going)
            ):
                faults.append(
                    f"keep going {keep_going}: the JUnit report holds {len(cases)} "
                    f"cases, failures {failed}, {len(skipped)} skipped"
                )

    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

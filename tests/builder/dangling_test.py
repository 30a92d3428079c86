#!/usr/bin/env python3
"""yarne-build on a source that refers to a message and a room it does not
have: both mistakes on standard error as file:line, exit status 1, and no
game file written.

    dangling_test.py --builder <yarne-build>
"""

import argparse
import os
import subprocess
import sys
import tempfile

SOURCE = """game BROKEN
room hall
  North 7
message hello
  | Hello.
command GET
  ShowMessage hello ShowMessage 2 CommandDone
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--builder", required=True)
    opts = ap.parse_args()
    opts.builder = os.path.abspath(opts.builder)
    with tempfile.TemporaryDirectory(prefix="yarne-dangling-") as tmp:
        src = os.path.join(tmp, "broken.src")
        with open(src, "w") as f:
            f.write(SOURCE)
        out = os.path.join(tmp, "out")
        os.mkdir(out)
        run = subprocess.run([opts.builder, "-o", out, "broken.src"], cwd=tmp, capture_output=True, text=True)
        expected = (
            "broken.src:3: North: the game has no room 7\n" "broken.src:7: ShowMessage: the game has no message 2\n"
        )
        faults = []
        if run.returncode != 1:
            faults.append(f"exit status {run.returncode}, expected 1")
        if run.stderr != expected:
            faults.append(f"standard error:\n{run.stderr}expected:\n{expected}")
        if os.listdir(out):
            faults.append(f"files written: {os.listdir(out)}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

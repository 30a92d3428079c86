#!/usr/bin/env python3
"""yarne-build --dump -o DIR/FILE from the command line: a folder that does
not exist yet is made, as the build's -o makes its own, and the source
written there builds the same game files again.

    dump_cli_test.py --builder <yarne-build>
"""

import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

SOURCE = """game DUMPED
room hall
  North nave
room nave
message opened
| The way north is open.
command PULL
  SetExit north nave ShowMessage opened CommandDone
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--builder", required=True)
    opts = ap.parse_args()
    builder = os.path.abspath(opts.builder)
    faults = []
    with tempfile.TemporaryDirectory(prefix="yarne-dump-") as tmp:
        with open(os.path.join(tmp, "game.src"), "w") as f:
            f.write(SOURCE)
        subprocess.run([builder, "-o", "first", "game.src"], cwd=tmp, check=True)
        dumped = os.path.join("new", "deeper", "dumped.src")
        run = subprocess.run([builder, "--dump", "-o", dumped, "first/DUMPED"], cwd=tmp, capture_output=True, text=True)
        if run.returncode != 0 or run.stderr:
            faults.append(f"--dump into a missing folder: status {run.returncode}:\n{run.stderr}")
        elif not os.path.isfile(os.path.join(tmp, dumped)):
            faults.append("--dump wrote no file")
        else:
            subprocess.run([builder, "-w", "-o", "again", dumped], cwd=tmp, check=True)
            names = sorted(os.listdir(os.path.join(tmp, "first")))
            _, mismatch, errors = filecmp.cmpfiles(
                os.path.join(tmp, "first"), os.path.join(tmp, "again"), names, shallow=False
            )
            if mismatch or errors:
                faults.append(f"the dumped source built other files: {mismatch + errors}")
        # A folder that cannot be made is said, with the status 1.
        with open(os.path.join(tmp, "plain"), "w") as f:
            f.write("a file, not a folder\n")
        run = subprocess.run(
            [builder, "--dump", "-o", "plain/dumped.src", "first/DUMPED"], cwd=tmp, capture_output=True, text=True
        )
        if run.returncode != 1 or not run.stderr.startswith("plain: "):
            faults.append(f"--dump under a file: status {run.returncode}:\n{run.stderr}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

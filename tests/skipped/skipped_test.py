#!/usr/bin/env python3
"""Runs CTest on a small set of tests, one skipped with a reason, one skipped
without printing any, one passed, one failed, and checks that list_skipped.py
names exactly the skipped ones, each with its reason on one line.

    skipped_test.py --ctest <ctest>
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--ctest", required=True)
    opts = ap.parse_args()
    work = tempfile.mkdtemp(prefix="yarne-skipped-")
    try:
        py = sys.executable

        def test(name, code):
            return (
                f'add_test({name} "{py}" -c "{code}")\n'
                f"set_tests_properties({name} PROPERTIES SKIP_RETURN_CODE 77)\n"
            )

        with open(os.path.join(work, "CTestTestfile.cmake"), "w") as f:
            f.write(
                test(
                    "lacks_tool",
                    "print(1); print(2); print('skipped: frobnicate is not " "installed'); raise SystemExit(77)",
                )
            )
            f.write(test("silent", "raise SystemExit(77)"))
            f.write(test("passes", "print('skipped: not really')"))
            f.write(test("fails", "raise SystemExit(1)"))
        junit = os.path.join(work, "results.xml")
        subprocess.run([opts.ctest, "--test-dir", work, "--output-junit", junit], capture_output=True, timeout=60)
        listed = subprocess.run(
            [py, os.path.join(HERE, "list_skipped.py"), junit], capture_output=True, text=True, timeout=60
        )
        expected = (
            "\nSkipped tests (2), each with its reason:\n"
            "  lacks_tool: frobnicate is not installed\n"
            "  silent: SKIP_RETURN_CODE=77\n"
        )
        if listed.returncode != 0 or listed.stdout != expected:
            print(f"FAILED: list_skipped printed\n{listed.stdout!r}\n{listed.stderr}\n" f"instead of\n{expected!r}")
            return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("skipped.listed: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

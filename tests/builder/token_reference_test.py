#!/usr/bin/env python3
"""The token reference in tools/yarne-build/README.md is exactly what
`yarne-build --tokens` prints, so that it cannot drift from the token table.

    token_reference_test.py --builder <yarne-build> --readme <README.md> [--update]

--update writes the printed reference into the README instead.
"""

import argparse
import difflib
import subprocess
import sys

BEGIN = "<!-- the token reference, written by `yarne-build --tokens`: do not edit -->\n"
END = "<!-- end of the token reference -->\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--builder", required=True)
    ap.add_argument("--readme", required=True)
    ap.add_argument("--update", action="store_true")
    opts = ap.parse_args()
    printed = subprocess.run([opts.builder, "--tokens"], capture_output=True, text=True, check=True).stdout
    with open(opts.readme, encoding="utf-8") as f:
        readme = f.read()
    if readme.count(BEGIN) != 1 or readme.count(END) != 1:
        print(f"{opts.readme}: the markers of the token reference are missing")
        return 1
    head, rest = readme.split(BEGIN)
    kept, tail = rest.split(END)
    if opts.update:
        with open(opts.readme, "w", encoding="utf-8") as f:
            f.write(head + BEGIN + printed + END + tail)
        return 0
    if kept == printed:
        print("the README's token reference is up to date")
        return 0
    sys.stdout.writelines(
        difflib.unified_diff(kept.splitlines(True), printed.splitlines(True), "README.md", "yarne-build --tokens")
    )
    print(
        "\nthe README's token reference differs from the token table; run\n"
        f"  python3 {sys.argv[0]} --builder {opts.builder} --readme {opts.readme} --update"
    )
    return 1


if __name__ == "__main__":
    sys.exit(main())

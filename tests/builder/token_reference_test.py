#!/usr/bin/env python3
"""The token reference in tools/yarne-build/README.md is exactly what
`yarne-build --tokens` prints, so that it cannot drift from the token table;
with --kind verbs, the verb reference in the guide is what `yarne-build
--verbs` prints from the parser's and the dispatch's tables.

    token_reference_test.py --builder <yarne-build> --readme <README.md> [--kind verbs] [--update]

--update writes the printed reference into the README (or guide) instead.
"""

import argparse
import difflib
import subprocess
import sys

# The printing option and the markers around the kept copy, by kind.
KINDS = {
    "tokens": (
        "--tokens",
        "<!-- the token reference, written by `yarne-build --tokens`: do not edit -->\n",
        "<!-- end of the token reference -->\n",
    ),
    "verbs": (
        "--verbs",
        "<!-- the verb reference, written by `yarne-build --verbs`: do not edit -->\n",
        "<!-- end of the verb reference -->\n",
    ),
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--builder", required=True)
    ap.add_argument("--readme", required=True)
    ap.add_argument("--kind", choices=sorted(KINDS), default="tokens")
    ap.add_argument("--update", action="store_true")
    opts = ap.parse_args()
    option, begin, end = KINDS[opts.kind]
    printed = subprocess.run([opts.builder, option], capture_output=True, text=True, check=True).stdout
    with open(opts.readme, encoding="utf-8") as f:
        readme = f.read()
    if readme.count(begin) != 1 or readme.count(end) != 1:
        print(f"{opts.readme}: the markers of the {opts.kind} reference are missing")
        return 1
    head, rest = readme.split(begin)
    kept, tail = rest.split(end)
    if opts.update:
        with open(opts.readme, "w", encoding="utf-8") as f:
            f.write(head + begin + printed + end + tail)
        return 0
    if kept == printed:
        print(f"the kept {opts.kind} reference is up to date")
        return 0
    sys.stdout.writelines(
        difflib.unified_diff(kept.splitlines(True), printed.splitlines(True), opts.readme, "yarne-build " + option)
    )
    print(
        f"\nthe kept {opts.kind} reference differs from the program's tables; run\n"
        f"  python3 {sys.argv[0]} --builder {opts.builder} --readme {opts.readme} "
        f"--kind {opts.kind} --update"
    )
    return 1


if __name__ == "__main__":
    sys.exit(main())

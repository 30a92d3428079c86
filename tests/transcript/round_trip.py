#!/usr/bin/env python3
"""Builds a game source, dumps the game files back to source, builds that
again, and checks that both builds gave the same bytes."""

import filecmp
import os
import subprocess
import sys
import tempfile


def build(builder, source, outdir):
    r = subprocess.run([builder, "-o", outdir, source], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"{source} does not build:\n{r.stderr}")


def main():
    builder, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="yarne-roundtrip-") as tmp:
        first, second = os.path.join(tmp, "first"), os.path.join(tmp, "second")
        build(builder, source, first)
        names = sorted(os.listdir(first))
        base = os.path.splitext(names[0])[0]
        dumped = os.path.join(tmp, "dumped.src")
        r = subprocess.run([builder, "--dump", "-o", dumped, os.path.join(first, base)], capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit(f"the dump failed:\n{r.stderr}")
        build(builder, dumped, second)
        if sorted(os.listdir(second)) != names:
            sys.exit(f"the files differ: {names} against {sorted(os.listdir(second))}")
        bad = [n for n in names if not filecmp.cmp(os.path.join(first, n), os.path.join(second, n), shallow=False)]
        if bad:
            with open(dumped) as f:
                sys.stdout.write(f.read())
            sys.exit(f"these files differ after the round trip: {bad}")
        print(f"{len(names)} files identical after build, dump and build")


if __name__ == "__main__":
    main()

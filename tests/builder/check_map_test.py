#!/usr/bin/env python3
"""yarne-build --check and --map from the command line:

- a build with a likely mistake writes the game and warns as file:line
  (with -w, silently);
- --digest prints the SHA-256 of the game's files as YARNE names the game;
- --check alone writes nothing, exits 1 when it warned and 0 when not, on a
  source and on a set of game files;
- --map writes the DOT of a small game, compared whole with small.dot, from
  the source and from its game files; with Graphviz's dot installed,
  --map -o FILE.svg draws it (that part is skipped without dot).

    check_map_test.py --builder <yarne-build> --dir <tests/builder/map>
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

WARNED = """game WARNED
room hall
noun gem
"""


def run(*args, cwd=None):
    return subprocess.run(list(args), capture_output=True, text=True, cwd=cwd)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--builder", required=True)
    ap.add_argument("--dir", required=True)
    opts = ap.parse_args()
    builder = os.path.abspath(opts.builder)
    faults = []

    def expect(ok, what):
        if not ok:
            faults.append(what)

    with tempfile.TemporaryDirectory(prefix="yarne-check-") as tmp:
        src = os.path.join(tmp, "warned.src")
        with open(src, "w", encoding="utf-8") as f:
            f.write(WARNED)
        warning = f"{src}:3: warning: noun gem starts nowhere, and no script brings it into play\n"

        checked = run(builder, "--check", src, cwd=tmp)
        expect(checked.returncode == 1, f"--check with a warning: status {checked.returncode}")
        expect(checked.stderr == warning, f"--check said:\n{checked.stderr}")
        expect(not os.path.exists(os.path.join(tmp, "WARNED.DAT")), "--check wrote a game file")

        built = run(builder, "-o", tmp, src)
        expect(built.returncode == 0, f"a build with a warning: status {built.returncode}")
        expect(built.stderr == warning, f"the build said:\n{built.stderr}")
        expect(os.path.exists(os.path.join(tmp, "WARNED.DAT")), "the warned build wrote nothing")

        quiet = run(builder, "-w", "-o", tmp, src)
        expect(quiet.returncode == 0 and quiet.stderr == "", f"-w still said:\n{quiet.stderr}")

        # --digest: the SHA-256 of the game's files, each as its extension, a
        # blank, its length and a line feed, then its bytes, in this order
        # (this game has no title or instructions file).
        whole = hashlib.sha256()
        for extension in ["DAT", "TTL", "INS", "DA1", "DA2", "DA3", "DA4", "DA5", "D$$"]:
            name = os.path.join(tmp, "WARNED." + extension)
            if not os.path.exists(name):
                continue  # a file the game lacks adds nothing
            with open(name, "rb") as f:
                data = f.read()
            whole.update(b"%s %d\n" % (extension.encode(), len(data)) + data)
        digest = run(builder, "--digest", os.path.join(tmp, "WARNED"))
        expect(
            digest.returncode == 0 and digest.stdout == whole.hexdigest() + "\n",
            f"--digest gave {digest.stdout!r}{digest.stderr}",
        )
        missing = run(builder, "--digest", os.path.join(tmp, "NONE"))
        expect(missing.returncode == 1 and missing.stdout == "", "--digest of no game")

        files = run(builder, "--check", os.path.join(tmp, "WARNED"))
        expect(
            files.returncode == 1 and ": warning: noun gem starts nowhere" in files.stderr,
            f"--check of game files: status {files.returncode}:\n{files.stderr}",
        )

        small = os.path.join(opts.dir, "small.src")
        with open(os.path.join(opts.dir, "small.dot"), encoding="utf-8") as f:
            expected = f.read()
        clean = run(builder, "--check", small)
        expect(
            clean.returncode == 0 and clean.stderr == "",
            f"--check of a sound game: status {clean.returncode}:\n{clean.stderr}",
        )
        mapped = run(builder, "--map", small)
        expect(mapped.returncode == 0 and mapped.stdout == expected, f"--map gave:\n{mapped.stdout}{mapped.stderr}")
        expect(run(builder, "-o", tmp, small).returncode == 0, "small.src does not build")
        from_files = run(builder, "--map", os.path.join(tmp, "MAP"))
        expect(from_files.stdout == expected, f"--map of the game files gave:\n{from_files.stdout}")

        dot_file = os.path.join(tmp, "small.dot")
        written = run(builder, "--map", "-o", dot_file, small)
        with open(dot_file, encoding="utf-8") as f:
            expect(written.returncode == 0 and f.read() == expected, "--map -o FILE.dot differs")

        if shutil.which("dot"):
            svg = os.path.join(tmp, "small.svg")
            drawn = run(builder, "--map", "-o", svg, small)
            expect(drawn.returncode == 0, f"--map -o small.svg: {drawn.stderr}")
            with open(svg, encoding="utf-8") as f:
                picture = f.read()
            expect("<svg" in picture and "Great &quot;Hall&quot;" in picture, "the drawn map is not an SVG of the game")
        else:
            print("dot is not installed: the drawn map is not tried")

    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

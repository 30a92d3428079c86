#!/usr/bin/env python3
"""Installs YARNE into a temporary prefix with `cmake --install --strip` and
plays the installed demo game from another folder: yarne and yarne-build in
bin, stripped, the demo in share/yarne/lantern, the manual pages in man6 and
man1 naming the files under that prefix, the authors' guide and the
copyright file in share/doc/yarne, the browser's site (when it was built)
in share/yarne/web, where the installed yarne-build finds it; the saved
game goes in the folder the game was started from.

    install_test.py --cmake <cmake> --build-dir <build folder>
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

WALK = "\nn\nGET LAMP\nSAVE\nHERE\nNORTH\nQUIT\nY\n"


def check(condition, message):
    if not condition:
        raise SystemExit("FAILED: " + message)


def is_stripped(path):
    if not shutil.which("readelf"):
        return True
    sections = subprocess.run(["readelf", "-S", "-W", path], capture_output=True, text=True).stdout
    return ".debug_info" not in sections and ".symtab" not in sections


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cmake", required=True)
    ap.add_argument("--build-dir", required=True)
    ap.add_argument("--recipes", required=True)
    ap.add_argument("--source-dir", required=True)
    opts = ap.parse_args()
    root = tempfile.mkdtemp(prefix="yarne-install-")
    try:
        prefix = os.path.join(root, "prefix with blank")
        done = subprocess.run(
            [opts.cmake, "--install", opts.build_dir, "--prefix", prefix, "--strip"], capture_output=True, text=True
        )
        check(done.returncode == 0, f"cmake --install failed:\n{done.stdout}{done.stderr}")

        expected = [
            "bin/yarne",
            "bin/yarne-build",
            "bin/yarne-test",
            "share/man/man6/yarne.6",
            "share/man/man1/yarne-build.1",
            "share/man/man1/yarne-test.1",
            "share/yarne/lantern/ORDERFRM.QEX",
        ]
        expected += [
            f"share/doc/yarne/{name}"
            for name in (
                "README.md",
                "yarne-build.md",
                "guide.md",
                "lantern_map.svg",
                "lantern.src",
                "lantern.walk",
                "copyright",
            )
        ]
        expected += [f"share/doc/yarne/recipes/{name}" for name in sorted(os.listdir(opts.recipes))]
        expected += [
            f"share/yarne/lantern/LANTERN.{ext}"
            for ext in ("DAT", "TTL", "INS", "DA1", "DA2", "DA3", "DA4", "DA5", "D$$")
        ]
        # The site that `make web` built goes beside the demo, when it was built.
        site = os.path.join(opts.build_dir, "site")
        has_site = os.path.isfile(os.path.join(site, "index.html"))
        if has_site:
            expected += [
                os.path.join("share/yarne/web", os.path.relpath(os.path.join(d, f), site))
                for d, _, files in os.walk(site)
                for f in files
            ]
        for name in expected:
            check(os.path.isfile(os.path.join(prefix, name)), f"{name} is not installed")
        for name in ("bin/yarne", "bin/yarne-build", "bin/yarne-test"):
            check(os.access(os.path.join(prefix, name), os.X_OK), f"{name} cannot be run")
            check(is_stripped(os.path.join(prefix, name)), f"{name} is not stripped")
        installed = sorted(
            os.path.relpath(os.path.join(d, f), prefix) for d, _, files in os.walk(prefix) for f in files
        )
        check(installed == sorted(expected), f"other files installed: {installed}")

        # The manual pages name the files under the prefix they were installed under.
        pages = {
            "share/man/man6/yarne.6": "share/yarne/lantern/LANTERN",
            "share/man/man1/yarne-build.1": "share/doc/yarne/guide.md",
        }
        for page, path in pages.items():
            with open(os.path.join(prefix, page)) as f:
                text = f.read()
            files = text[text.index(".SH FILES\n") :]
            check(f".TP\n.I {os.path.join(prefix, path)}\n" in files, f"{page} does not name {path} under the prefix")

        # README.md is the player's manual; the builder's README is
        # yarne-build.md, and the guide's link to it says so.
        def read(*parts):
            with open(os.path.join(*parts), encoding="utf-8") as f:
                return f.read()

        docs = os.path.join(prefix, "share", "doc", "yarne")
        check(read(docs, "README.md") == read(opts.source_dir, "README.md"), "README.md is not the player's README")
        check(
            read(docs, "yarne-build.md") == read(opts.source_dir, "tools", "yarne-build", "README.md"),
            "yarne-build.md is not the builder's README",
        )
        guide = read(docs, "guide.md")
        check("[yarne-build.md](yarne-build.md)" in guide, "the installed guide does not link to yarne-build.md")
        check("](README.md)" not in guide, "the installed guide links to the player's README")
        check(
            guide.replace("[yarne-build.md](yarne-build.md)", "[README.md](README.md)")
            == read(opts.source_dir, "tools", "yarne-build", "guide.md"),
            "the installed guide differs in more than its link",
        )
        builder_page = read(prefix, "share/man/man1/yarne-build.1")
        check(f".I {docs}/yarne-build.md\n" in builder_page, "yarne-build(1) does not name yarne-build.md")

        # yarne(6): what --strict turns off, the options file, yarne-test(1).
        page = read(prefix, "share/man/man6/yarne.6")
        strict = page[page.index(".B \\-\\-strict\n") :]
        strict = strict[: strict.index(".TP", 1)]
        for addition in ("commands", "undo", "autosave", "80 x 24", "Ctrl\\-Z", "printer file", "options file"):
            check(addition in strict, f"yarne(6)'s --strict entry does not name {addition!r}:\n{strict}")
        check("yarne/options" in page[page.index(".SH FILES\n") :], "yarne(6) does not name the options file")
        check(".BR yarne\\-test (1)" in page[page.index(".SH SEE ALSO\n") :], "yarne(6) does not name yarne-test(1)")

        # yarne alone: status 2, and on standard error the installed demo.
        alone = subprocess.run(
            [os.path.join(prefix, "bin", "yarne")], capture_output=True, text=True, stdin=subprocess.DEVNULL
        )
        demo = os.path.join(prefix, "share", "yarne", "lantern", "LANTERN")
        check(
            (alone.returncode, alone.stderr) == (2, f"yarne: no game named; to play the demo: yarne '{demo}'\n"),
            f"yarne alone: {alone.returncode} {alone.stderr!r}",
        )

        # The installed demo, played from a folder of its own.
        elsewhere = os.path.join(root, "home")
        os.mkdir(elsewhere)
        env = {k: v for k, v in os.environ.items() if k not in ("YARNE_PRINTER",)}
        env["YARNE_SEED"] = "1"
        game = os.path.join(prefix, "share", "yarne", "lantern", "LANTERN")
        run = subprocess.run(
            [os.path.join(prefix, "bin", "yarne"), game],
            cwd=elsewhere,
            env=env,
            input=WALK.encode(),
            capture_output=True,
            timeout=60,
        )
        out = run.stdout.decode("utf-8", errors="replace")
        check(run.returncode == 0, f"exit status {run.returncode}:\n{out}")
        for needle in (
            "You are in the gatehouse",
            "You are now carrying the brass lamp.",
            "Courtyard",
            "Your score is 0 out of a possible 65 points.",
        ):
            check(needle.lower() in out.lower(), f"the installed demo did not show {needle!r}:\n{out}")
        check(
            os.listdir(elsewhere) == ["HERE.$AV"],
            f"the save is not where the game was started: {os.listdir(elsewhere)}",
        )

        # The installed builder answers too.
        built = subprocess.run([os.path.join(prefix, "bin", "yarne-build"), "--help"], capture_output=True, text=True)
        check(built.returncode == 0 and "yarne-build" in built.stdout, "yarne-build --help")

        # The installed builder publishes a game with the installed site, or
        # says how to get one.
        published = os.path.join(root, "published")
        run = subprocess.run(
            [os.path.join(prefix, "bin", "yarne-build"), "--web", published, game], capture_output=True, text=True
        )
        if has_site:
            check(run.returncode == 0, f"yarne-build --web with the installed site:\n{run.stderr}")
            with open(os.path.join(published, "index.html")) as f:
                check('data-published="folder"' in f.read(), "the published page is not marked as published")
        else:
            check(run.returncode == 1 and "make web" in run.stderr, f"yarne-build --web with no site:\n{run.stderr}")

        # The installed walkthrough of the demo passes in the installed copy of its source.
        walked = subprocess.run(
            [os.path.join(prefix, "bin", "yarne-test"), os.path.join(prefix, "share", "doc", "yarne", "lantern.walk")],
            capture_output=True,
            text=True,
        )
        check(walked.returncode == 0, f"yarne-test of the installed walkthrough:\n{walked.stdout}")

        # The manual pages read without warnings where man is installed.
        if shutil.which("man"):
            for page in ("share/man/man6/yarne.6", "share/man/man1/yarne-build.1", "share/man/man1/yarne-test.1"):
                shown = subprocess.run(
                    ["man", "--warnings", "-E", "UTF-8", "-l", os.path.join(prefix, page)],
                    capture_output=True,
                    text=True,
                    env={**os.environ, "MANWIDTH": "80", "MAN_KEEP_FORMATTING": ""},
                )
                check(shown.returncode == 0 and shown.stderr == "", f"{page}: man reports:\n{shown.stderr}")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("install: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Files that an earlier release wrote, read by the programs being tested
(the files and how they were made: FILES/README.md).

    compat_test.py TEST --files FILES --yarne YARNE --builder YARNE-BUILD
                        --runner YARNE-TEST

Tests:
  saves         each saved game restores, in the game files of its release,
                to the room and score it was saved at: the whole responses
                of SCORE, LOOK, INVENTORY and the lines recorded with it,
                and the room named when the restored game is kept; the
                saves themselves are left as they were
  autosaves     each autosave is offered with its room and move, resumes,
                and answers the recorded lines as it did
  printer       SCRIPT adds to a printer file of each kind (readable and
                raw) after its last byte, leaving every byte it held
  walkthroughs  each walkthrough, comments and all, passes in yarne-test,
                both in its source and in the game files built of it
  sources       each game source builds to the bytes of its game files

Every run is in the plain stream, in a fresh temporary folder; the kept
files are only copied from, never written.
"""

import argparse
import glob
import json
import os
import shutil
import subprocess
import sys

from compat_play import Scratch, offer_text, responses_to, run_yarne

# Files kept with a game that the builder does not write.
NOT_BUILT = {"ORDERFRM.QEX"}


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, ok, what):
        if not ok:
            self.failures.append(what)

    def equal(self, got, want, what):
        if got != want:
            self.failures.append(f"{what}:\n--- expected\n{show(want)}\n--- got\n{show(got)}")


def show(value):
    if isinstance(value, list):
        return "\n".join(f"  |{line}" for line in value)
    return f"  {value!r}"


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def game_of(files, stem):
    (dat,) = glob.glob(os.path.join(files, "games", stem, "*.DAT"))
    return dat[: -len(".DAT")]


def cases(files, kind):
    found = sorted(glob.glob(os.path.join(files, kind, "*", "expected.json")))
    if not found:
        raise SystemExit(f"no {kind} in {files}")
    return [(os.path.basename(os.path.dirname(p)), os.path.dirname(p), load(p)) for p in found]


def copy_into(folder, source, names):
    for name in names:
        shutil.copyfile(os.path.join(source, name), os.path.join(folder, name))


def compare_responses(checks, case, output, recorded):
    shown = responses_to(output, list(recorded))
    for command, lines in recorded.items():
        checks.equal(shown[command], lines, f"{case}: the response to {command}")


def test_saves(args, checks):
    for case, where, want in cases(args.files, "saves"):
        game = game_of(args.files, want["game"])
        restore = want["start"] + ["restore", want["typed"]]
        checks.expect(
            f"Your score is {want['score']} out of" in "\n".join(want["after"]["SCORE"]),
            f"{case}: the recorded SCORE response does not give the score " f"{want['score']}",
        )
        with Scratch() as folder:
            copy_into(folder, where, want["files"])
            output = run_yarne(args.yarne, game, folder, restore + list(want["after"]))
            compare_responses(checks, case, output, want["after"])
            for name in want["files"]:
                checks.expect(
                    read_bytes(os.path.join(folder, name)) == read_bytes(os.path.join(where, name)),
                    f"{case}: {name} was changed by playing",
                )
        with Scratch() as folder:
            copy_into(folder, where, want["files"])
            run_yarne(args.yarne, game, folder, restore, ["--autosave"])
            offer = offer_text(run_yarne(args.yarne, game, folder, [], ["--autosave"]))
            checks.expect(
                offer is not None and f"{want['room']}, move" in offer,
                f"{case}: after restoring {want['restored']}, the game kept is not " f"in {want['room']}: {offer!r}",
            )


def test_autosaves(args, checks):
    for case, where, want in cases(args.files, "autosaves"):
        game = game_of(args.files, want["game"])
        with Scratch() as folder:
            copy_into(folder, where, [want["file"]])
            output = run_yarne(args.yarne, game, folder, ["y"] + list(want["after"]), ["--autosave"])
            offer = offer_text(output)
            checks.expect(
                offer is not None and f"{want['room']}, move {want['move']}" in offer,
                f"{case}: not offered as {want['room']}, move {want['move']}: " f"{offer!r}",
            )
            compare_responses(checks, case, output, want["after"])


def test_printer(args, checks):
    for case, where, want in cases(args.files, "printer"):
        game = game_of(args.files, want["game"])
        kept = read_bytes(os.path.join(where, want["file"]))
        with Scratch() as folder:
            copy_into(folder, where, [want["file"]])
            run_yarne(args.yarne, game, folder, want["start"] + ["script", "inventory", "unscript"], want["options"])
            now = read_bytes(os.path.join(folder, want["file"]))
        checks.expect(now[: len(kept)] == kept, f"{case}: the {len(kept)} bytes the file held were changed")
        added = now[len(kept) :]
        echo = b"What Now? INVENTORY" + (b"\r" if want["raw"] else b"\n")
        checks.expect(echo in added, f"{case}: the session was not added: {added!r}")
        if not want["raw"]:
            checks.expect(
                b"\r" not in added and b"\x08" not in added,
                f"{case}: the readable file got a printer's control bytes: {added!r}",
            )


def run_runner(args, walk, game):
    done = subprocess.run([args.runner, walk, game], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def test_walkthroughs(args, checks):
    walks = sorted(glob.glob(os.path.join(args.files, "sources", "*.walk")))
    checks.expect(walks, f"no walkthroughs in {args.files}")
    for walk in walks:
        stem = os.path.basename(walk)[: -len(".walk")]
        for game in (walk[: -len(".walk")] + ".src", game_of(args.files, stem)):
            status, report = run_runner(args, walk, game)
            checks.expect(status == 0, f"{stem}.walk in {game}: status {status}\n{report}")


def test_sources(args, checks):
    sources = sorted(glob.glob(os.path.join(args.files, "sources", "*.src")))
    checks.expect(sources, f"no sources in {args.files}")
    for source in sources:
        stem = os.path.basename(source)[: -len(".src")]
        kept = os.path.join(args.files, "games", stem)
        with Scratch() as folder:
            done = subprocess.run(
                [args.builder, "-w", "-o", folder, source], stdout=subprocess.PIPE, stderr=subprocess.STDOUT
            )
            if done.returncode != 0:
                checks.expect(False, f"{stem}: the build failed:\n{done.stdout.decode()}")
                continue
            built = sorted(os.listdir(folder))
            checks.equal(built, sorted(set(os.listdir(kept)) - NOT_BUILT), f"{stem}: the files built")
            for name in built:
                if os.path.exists(os.path.join(kept, name)):
                    checks.expect(
                        read_bytes(os.path.join(folder, name)) == read_bytes(os.path.join(kept, name)),
                        f"{stem}: {name} differs from the kept one",
                    )


TESTS = {
    "saves": test_saves,
    "autosaves": test_autosaves,
    "printer": test_printer,
    "walkthroughs": test_walkthroughs,
    "sources": test_sources,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--files", required=True)
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--builder", required=True)
    parser.add_argument("--runner", required=True)
    args = parser.parse_args()
    for name in ("files", "yarne", "builder", "runner"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    checks = Checks()
    TESTS[args.test](args, checks)
    for failure in checks.failures:
        print(f"FAIL {failure}\n")
    if checks.failures:
        return 1
    print(f"compat.{args.test}: the files of {os.path.basename(args.files)} read as written")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The player's command line as a Unix user meets it: a game started by its
path from another folder, the long options before the game's parameters, and
the game's own usage and missing-data texts, which no option changes.

    cli_test.py TEST --yarne <path to yarne> --builder <path to yarne-build>

Every run is in plain-stream mode (pipes) inside a fresh temporary folder.
Tests: by_path, by_extension, not_found_line, save_across_paths, save_links,
help_and_version, bad_options, seed, printer, printer_planted, printer_pipes,
plain_and_paging_in_pipes, game_texts, no_game_named, config_not_in_pipes, autosave,
autosave_owner.
"""

import argparse
import fcntl
import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import traceback

# A small game: FLIP tosses a coin (so seeds show), SHOUT writes 40 lines.
FIXTURE = """\
game COIN
synonym DUMMY_VERB1 FLIP
room hall
  Description
  | A bare hall.
message heads
  | Heads.
message tails
  | Tails.
command DUMMY_VERB1
  IfPercent 50 ShowMessage heads CommandDone
command DUMMY_VERB1
  ShowMessage tails CommandDone
"""

STRICT_USAGE = (
    "\nCommand format: YARNE filename\n"
    ' (where "filename" is 1..8 characters; do not specify any file extension.)\n\n'
)
USAGE = STRICT_USAGE.replace(
    "extension.)\n", "extension.)\n (A folder before the name, and an extension such as .DAT, are accepted too.)\n"
)
MISSING = (
    "\nFinal version data file not present on default drive.\n"
    "You need to compile your adventure, before playing it.\n"
    '(i.e., First "GRELT MIRELOCK")\n'
    "YARNE program terminated.\n"
)
START = "\n\n"  # the RETURN pause after the introduction, then no instructions


class Fixture:
    def __init__(self, yarne, builder):
        self.yarne = yarne
        self.root = tempfile.mkdtemp(prefix="yarne-cli-")
        # A folder with a blank in its name, far longer than 22 characters.
        self.gamedir = os.path.join(self.root, "my adventure games", "the coin game")
        os.makedirs(self.gamedir)
        self.elsewhere = os.path.join(self.root, "elsewhere")
        os.makedirs(self.elsewhere)
        src = os.path.join(self.root, "coin.src")
        with open(src, "w") as f:
            f.write(FIXTURE)
        subprocess.run([builder, "-o", self.gamedir, src], check=True)
        self.built = sorted(os.listdir(self.gamedir))

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def run(self, args, keys="", cwd=None, env=None, seed="1", timeout=60):
        environment = {k: v for k, v in os.environ.items() if k not in ("YARNE_SEED", "YARNE_PRINTER")}
        if seed is not None:
            environment["YARNE_SEED"] = seed
        environment.update(env or {})
        return subprocess.run(
            [self.yarne, *args],
            cwd=cwd or self.elsewhere,
            env=environment,
            input=keys.encode(),
            capture_output=True,
            timeout=timeout,
        )


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise AssertionError(f"{what}:\n--- expected\n{expected!r}\n--- actual\n{actual!r}")


def text(run):
    return run.stdout.decode("utf-8", errors="replace")


# --- a game by its path ---


def test_by_path(fx):
    keys = START + "LOOK\nQUIT\nY\n"
    at_home = fx.run(["COIN"], keys, cwd=fx.gamedir)
    check(b"A bare hall." in at_home.stdout, "the game does not play in its own folder")
    relative = os.path.relpath(os.path.join(fx.gamedir, "COIN"), fx.elsewhere)
    for how, param in (
        ("relative", relative),
        ("absolute", os.path.join(fx.gamedir, "COIN")),
        ("lower-case name", os.path.join(fx.gamedir, "coin")),
        ("dotted", "./" + relative),
    ):
        run = fx.run([param], keys)
        check_equal(text(run), text(at_home), f"the game started by its {how} path")
        check_equal(run.returncode, 0, f"exit status by the {how} path")
        check_equal(run.stderr, b"", f"standard error by the {how} path")
    # The file name keeps its limit: a long folder is fine, a long name is not.
    run = fx.run([os.path.join(fx.gamedir, "COIN" + "X" * 30)], keys)
    check_equal(text(run), MISSING, "a base name too long for the game files")
    # Nothing is written in the game's folder, nor where the game was started.
    check_equal(sorted(os.listdir(fx.gamedir)), fx.built, "the game folder's files")
    check_equal(os.listdir(fx.elsewhere), [], "files written where the game was started")


def test_by_extension(fx):
    # A game named with one of its own extensions, in any case, as a shell's
    # completion gives it, is the game; not under --strict.
    keys = START + "LOOK\nQUIT\nY\n"
    at_home = fx.run(["COIN"], keys, cwd=fx.gamedir)
    for name in ("COIN.DAT", "coin.dat", "COIN.D$$", "Coin.Da1", "COIN.TTL", "coin.ins"):
        run = fx.run([os.path.join(fx.gamedir, name)], keys)
        check_equal(text(run), text(at_home), f"the game started as {name}")
        check_equal(run.stderr, b"", f"standard error of {name}")
    for params in (["--strict", "COIN.DAT"], ["COIN.TXT"], ["COIN.DAT.DAT"]):
        run = fx.run(params, keys, cwd=fx.gamedir)
        check_equal(text(run), MISSING, f"yarne {' '.join(params)}")


def test_not_found_line(fx):
    # A game that is not found: the game's own text on standard output, and
    # one line on standard error naming the files looked for and where.
    folder = os.path.join(fx.root, "my adventure games")
    cases = [
        ([os.path.join(folder, "nosuch.dat")], "NOSUCH", folder),
        (["NOSUCH"], "NOSUCH", fx.elsewhere),
        (["../elsewhere/./MISSING"], "MISSING", fx.elsewhere),
    ]
    for params, base, where in cases:
        run = fx.run(params)
        check_equal(text(run), MISSING, f"standard output of yarne {params}")
        check_equal(run.returncode, 1, f"exit status of yarne {params}")
        expected = (
            f"yarne: no game {base} found: looked for {base}.DAT, or {base}.D$$ with "
            f"{base}.DA1 and {base}.DA2 in {where}\n"
        )
        check_equal(run.stderr.decode(), expected, f"standard error of yarne {params}")
    # Control bytes typed in the name or the folder are shown as escapes.
    odd = os.path.join(fx.root, "bell\a")
    os.makedirs(odd)
    run = fx.run([os.path.join(odd, "x\x1b[2Jy")])
    check_equal(
        run.stderr.decode(),
        "yarne: no game X\\x1b[2JY found: looked for X\\x1b[2JY.DAT, or X\\x1b[2JY.D$$ "
        f"with X\\x1b[2JY.DA1 and X\\x1b[2JY.DA2 in {fx.root}/bell\\a\n",
        "standard error for a name with control bytes",
    )
    # --strict leaves the line out and ends with 0, as the old program did.
    run = fx.run(["--strict", "NOSUCH"])
    check_equal((text(run), run.stderr, run.returncode), (MISSING, b"", 0), "yarne --strict NOSUCH")


def test_save_across_paths(fx):
    relative = os.path.relpath(os.path.join(fx.gamedir, "COIN"), fx.elsewhere)
    saved = fx.run([relative], START + "FLIP\nSAVE\nPLACE\nQUIT\nY\n")
    check(b"Name to save under" in saved.stdout, "SAVE did not ask for a name")
    check(
        os.path.exists(os.path.join(fx.elsewhere, "PLACE.$AV")),
        "the save is not in the current folder: " + str(os.listdir(fx.elsewhere)),
    )
    check_equal(sorted(os.listdir(fx.gamedir)), fx.built, "files in the game folder after SAVE")
    restored = fx.run([os.path.join(fx.gamedir, "COIN")], START + "RESTORE\nPLACE\nQUIT\nY\n")
    out = text(restored)
    check("Saved files on this disk: PLACE" in out, "the save is not listed:\n" + out)
    check(
        "saved 1 times and restored 1 times" in out,
        "the save made by the relative path did not restore by the absolute path:\n" + out,
    )
    # From the game's own folder, by its base name, the same save restores.
    shutil.copy(os.path.join(fx.elsewhere, "PLACE.$AV"), fx.gamedir)
    home = text(fx.run(["COIN"], START + "RESTORE\nPLACE\nQUIT\nY\n", cwd=fx.gamedir))
    check("saved 1 times and restored 1 times" in home, "the save did not restore in the game's own folder:\n" + home)


def test_save_links(fx):
    # Links planted at the names a save is written under: the file outside
    # stays as it was, nothing new appears outside, and the save is a plain
    # file in the current folder.
    game = os.path.join(fx.gamedir, "COIN")
    for link, dangling in (("AAAA.$AV.TMP", False), ("aaaa.$av.tmp", True), ("AAAA.$AV", False), ("aaaa.$av", True)):
        here = tempfile.mkdtemp(dir=fx.root)
        outside = tempfile.mkdtemp(dir=fx.root)
        victim = os.path.join(outside, "victim")
        if not dangling:
            with open(victim, "w") as f:
                f.write("precious\n")
        os.symlink(victim, os.path.join(here, link))
        overwrite = "" if dangling or link.endswith(".TMP") else "Y\n"
        run = fx.run([game], START + "SAVE\nAAAA\n" + overwrite + "QUIT\nY\n", cwd=here)
        what = f"SAVE with a link at {link}"
        check("Disk error" not in text(run), f"{what}: the save failed:\n{text(run)}")
        if dangling:
            check_equal(os.listdir(outside), [], f"{what}: files made outside")
        else:
            with open(victim) as f:
                check_equal(f.read(), "precious\n", f"{what}: the file outside")
            check_equal(os.listdir(outside), ["victim"], f"{what}: files outside")
        saves = [n for n in os.listdir(here) if n.upper() == "AAAA.$AV"]
        check_equal(len(saves), 1, f"{what}: the saves in the folder {os.listdir(here)}")
        save = os.path.join(here, saves[0])
        check(os.path.isfile(save) and not os.path.islink(save), f"{what}: the save is a link")
        with open(save, "rb") as f:
            check_equal(f.readline(), b"COIN.DAT\r\n", f"{what}: the save's first line")


# --- the long options ---


def test_help_and_version(fx):
    run = fx.run(["--help"])
    out = text(run)
    check_equal(run.returncode, 0, "--help exit status")
    check_equal(run.stderr, b"", "--help standard error")
    check(out.startswith("Usage: yarne [OPTION]... [DIR/]GAME [/L] [/B]\n"), "--help usage:\n" + out)
    for needle in (
        "--help",
        "--version",
        "--plain",
        "--no-paging",
        "--seed N",
        "--printer FILE",
        "--printer-raw",
        "/L",
        "/B",
        "cursor keys",
        "F1 to F10",
        "QUIT",
        "Ctrl-C",
        "YARNE.PRN",
        "current folder",
    ):
        check(needle in out, f"--help does not mention {needle}:\n" + out)
    check_equal(text(fx.run(["--help", "COIN"])), out, "--help before a game")
    run = fx.run(["--version"])
    check_equal(text(run), "yarne 1.0.0\n", "--version")
    check_equal(run.returncode, 0, "--version exit status")
    # Either text with nowhere to go: one line and status 1, not a silent 0.
    for option in ("--help", "--version"):
        run = subprocess.run(
            [fx.yarne, option], stdout=None, stderr=subprocess.PIPE, preexec_fn=lambda: os.close(1), timeout=60
        )
        check_equal(
            (run.returncode, run.stderr.decode()),
            (1, "yarne: cannot write to the standard output\n"),
            f"{option} with standard output closed",
        )


def test_bad_options(fx):
    cases = [
        (["--frobnicate", "COIN"], "unknown option '--frobnicate'"),
        (["--PLAIN", "COIN"], "unknown option '--PLAIN'"),
        (["--seed"], "option '--seed' needs a value"),
        (["--seed", "-5", "COIN"], "option '--seed' needs a whole number, not '-5'"),
        (["--seed=twelve", "COIN"], "option '--seed' needs a whole number, not 'twelve'"),
        (["--printer"], "option '--printer' needs a value"),
        (["--printer=", "COIN"], "option '--printer' needs a file name"),
    ]
    for args, message in cases:
        run = fx.run(args, START + "QUIT\nY\n")
        check_equal(run.returncode, 2, f"exit status of {args}")
        check_equal(run.stdout, b"", f"standard output of {args}")
        check_equal(
            run.stderr.decode(),
            f"yarne: {message}\nTry 'yarne --help' for more information.\n",
            f"standard error of {args}",
        )


def flips(fx, args, seed, env=None):
    run = fx.run([*args, os.path.join(fx.gamedir, "COIN")], START + "FLIP\n" * 24, seed=seed, env=env)
    return [line for line in text(run).split("\n") if line in ("Heads.", "Tails.")]


def test_seed(fx):
    by_env = {seed: flips(fx, [], seed) for seed in ("7", "8")}
    check(len(by_env["7"]) == 24, "FLIP did not answer 24 times")
    check(by_env["7"] != by_env["8"], "the seed changes nothing: the test shows nothing")
    check_equal(flips(fx, ["--seed", "7"], None), by_env["7"], "--seed 7 against YARNE_SEED=7")
    check_equal(flips(fx, ["--seed=8"], None), by_env["8"], "--seed=8 against YARNE_SEED=8")
    check_equal(flips(fx, ["--seed", "7"], "8"), by_env["7"], "--seed against another YARNE_SEED")
    # A YARNE_SEED that is no number: said once, and the game plays on.
    game = os.path.join(fx.gamedir, "COIN")
    run = fx.run([game], START + "FLIP\nQUIT\nY\n", seed="seven")
    check_equal(
        run.stderr.decode(),
        "yarne: YARNE_SEED is not a whole number ('seven'): ignored, the clock seeds " "the random numbers\n",
        "standard error with YARNE_SEED=seven",
    )
    check((run.returncode, text(run).count("What Now? ")) == (0, 3), f"the game with YARNE_SEED=seven:\n{text(run)}")
    for args, seed in (([game], ""), (["--seed", "7", game], "seven")):
        run = fx.run(args, START + "QUIT\nY\n", seed=seed)
        check_equal(run.stderr, b"", f"standard error of {args} with YARNE_SEED={seed!r}")


def test_printer(fx):
    keys = START + "SCRIPT\nLOOK\nUNSCRIPT\nQUIT\nY\n"
    chosen = os.path.join(fx.root, "transcript file.txt")
    by_env = os.path.join(fx.root, "env.prn")
    run = fx.run(["--printer", chosen, "COIN"], keys, cwd=fx.gamedir, env={"YARNE_PRINTER": by_env})
    check_equal(run.returncode, 0, "exit status with --printer")
    check(os.path.exists(chosen), "--printer FILE was not written")
    with open(chosen, "rb") as f:
        printed = f.read()
    check(b"A bare hall." in printed, f"the printer file lacks the game text: {printed!r}")
    check(not os.path.exists(by_env), "YARNE_PRINTER was used in spite of --printer")
    check(not os.path.exists(os.path.join(fx.gamedir, "YARNE.PRN")), "YARNE.PRN was written")
    # Without either, SCRIPT writes YARNE.PRN in the current folder.
    fx.run([os.path.join(fx.gamedir, "COIN")], keys)
    check(os.path.exists(os.path.join(fx.elsewhere, "YARNE.PRN")), "YARNE.PRN is not in the current folder")


NOT_READY = " *** Printer is not ready to Print ***\n"
SCRIPT_KEYS = START + "SCRIPT\nLOOK\nUNSCRIPT\nQUIT\nY\n"
# Every run that could wait on a pipe is given this long before it counts
# as hung: the runs take well under a second.
HANG = 20


class PipeReader:
    """A program reading a named pipe, in a thread: everything up to its end,
    or `limit` bytes, after which it closes the pipe."""

    def __init__(self, path, limit=None):
        self.got = bytearray()
        self.thread = threading.Thread(target=self._read, args=(path, limit), daemon=True)
        self.opened = threading.Event()
        self.thread.start()

    def _read(self, path, limit):
        fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
        self.opened.set()
        os.set_blocking(fd, True)
        try:
            while limit is None or len(self.got) < limit:
                select.select([fd], [], [], HANG)
                chunk = os.read(fd, 4096 if limit is None else limit - len(self.got))
                if not chunk:
                    break
                self.got += chunk
        finally:
            os.close(fd)

    def wait(self):
        self.thread.join(HANG)
        check(not self.thread.is_alive(), "the pipe's reader never saw its end")
        return bytes(self.got)


def test_printer_planted(fx):
    # Things planted at YARNE.PRN: SCRIPT says the printer is not ready,
    # writes nowhere, makes nothing and never waits.
    game = os.path.join(fx.gamedir, "COIN")
    for planted in ("link", "dangling link", "pipe", "pipe with a reader"):
        here = tempfile.mkdtemp(dir=fx.root)
        outside = tempfile.mkdtemp(dir=fx.root)
        victim = os.path.join(outside, "victim")
        name = os.path.join(here, "YARNE.PRN")
        if planted == "link":
            with open(victim, "w") as f:
                f.write("precious\n")
        if planted.startswith("pipe"):
            os.mkfifo(name)
        else:
            os.symlink(victim, name)
        reader = PipeReader(name) if planted == "pipe with a reader" else None
        if reader:
            reader.opened.wait(HANG)
        run = fx.run([game], SCRIPT_KEYS, cwd=here, timeout=HANG)
        what = f"SCRIPT with a {planted} at YARNE.PRN"
        check_equal(run.returncode, 0, f"{what}: exit status")
        check(NOT_READY in text(run) and "A bare hall." in text(run), f"{what}: no printer message:\n{text(run)}")
        check("[" not in text(run), f"{what}: a note in the plain stream:\n{text(run)}")
        check_equal(os.listdir(outside), ["victim"] if planted == "link" else [], f"{what}: files outside")
        if planted == "link":
            with open(victim) as f:
                check_equal(f.read(), "precious\n", f"{what}: the file outside")
        if reader:
            # The reader sees its pipe's end only once the last writer goes.
            fd = os.open(name, os.O_WRONLY)
            os.close(fd)
            check_equal(reader.wait(), b"", f"{what}: what the pipe's reader got")
        check_equal(os.listdir(here), ["YARNE.PRN"], f"{what}: files in the folder")
    # --strict answers the same, in the same words.
    here = tempfile.mkdtemp(dir=fx.root)
    os.symlink(os.path.join(fx.root, "victim"), os.path.join(here, "YARNE.PRN"))
    run = fx.run(["--strict", game], SCRIPT_KEYS, cwd=here, timeout=HANG)
    check(NOT_READY in text(run), "--strict: no printer message:\n" + text(run))


def test_printer_pipes(fx):
    # A named pipe the player names is the printer: a reader gets the
    # transcript; without one the printer is not ready at once.
    game = os.path.join(fx.gamedir, "COIN")
    paper = os.path.join(tempfile.mkdtemp(dir=fx.root), "paper")
    alone = text(fx.run([game], SCRIPT_KEYS, env={"YARNE_PRINTER": paper}))
    check(NOT_READY not in alone, "the printer is not ready even in a file:\n" + alone)
    with open(paper) as f:
        on_paper = f.read()
    for how in ("--printer", "YARNE_PRINTER"):
        pipe = os.path.join(tempfile.mkdtemp(dir=fx.root), "printer pipe")
        os.mkfifo(pipe)
        args, env = ([how, pipe, game], None) if how == "--printer" else ([game], {how: pipe})
        run = fx.run(args, SCRIPT_KEYS, env=env, timeout=HANG)
        check(NOT_READY in text(run), f"{how} naming a pipe nobody reads:\n{text(run)}")
        check_equal(run.returncode, 0, f"{how} naming a pipe nobody reads: exit status")
        reader = PipeReader(pipe)
        reader.opened.wait(HANG)
        run = fx.run(args, SCRIPT_KEYS, env=env, timeout=HANG)
        check_equal(text(run), alone, f"{how} naming a pipe with a reader: the game's text")
        check_equal(reader.wait().decode(), on_paper, f"{how}: what the pipe's reader got")
    # A reader that goes away during play: the printer is not ready, and the
    # game goes on to its end.
    pipe = os.path.join(tempfile.mkdtemp(dir=fx.root), "short pipe")
    os.mkfifo(pipe)
    reader = PipeReader(pipe, limit=10)
    reader.opened.wait(HANG)
    # More than a pipe holds, so that the writes outlast the reader; the
    # transcript is off at the end either way (the game's last words depend
    # on it).
    keys = START + "SCRIPT\n" + "LOOK\n" * 2000 + "UNSCRIPT\nQUIT\nY\n"
    run = fx.run(["--no-paging", "--printer", pipe, game], keys, timeout=HANG)
    check_equal(len(reader.wait()), 10, "what the short reader got")
    out = text(run)
    check_equal(
        (run.returncode, out.count(NOT_READY)), (0, 1), "a printer pipe closed during play: status and printer messages"
    )
    whole = text(fx.run(["--no-paging", "--printer", os.devnull, game], keys, timeout=HANG))
    check_equal(
        out.replace(NOT_READY, "", 1), whole, "a printer pipe closed during play: the game's text without the message"
    )


def test_plain_and_paging_in_pipes(fx):
    keys = START + "FLIP\nLOOK\nQUIT\nY\n"
    plain = text(fx.run(["COIN"], keys, cwd=fx.gamedir))
    for options in (["--plain"], ["--no-paging"], ["--plain", "--no-paging", "--"]):
        check_equal(
            text(fx.run([*options, "COIN"], keys, cwd=fx.gamedir)), plain, f"the game with {options} and no screenful"
        )


def test_game_texts(fx):
    # The game's own parameters keep their meaning; options before them
    # change nothing that is printed. Asking for the usage text ends with
    # status 0, a wrong command line with 2, a game not found with 1; under
    # --strict every one of them ends with 0 and the old texts alone.
    cases = [
        ([], USAGE, 2),
        (["?"], USAGE, 0),
        (["help"], USAGE, 0),
        (["COIN", "EXTRA"], USAGE, 2),
        (["?", "EXTRA"], USAGE, 2),
        (["COIN", "/L", "/B", "X"], USAGE, 2),
        (["NOSUCH"], MISSING, 1),
        (["/L"], MISSING, 1),
        (["/b"], MISSING, 1),
        (["nosuch/COIN"], MISSING, 1),
        (["COIN/"], MISSING, 1),
        (["COIN", "--plain"], USAGE, 2),
        (["--", "--plain"], MISSING, 1),
        (["--", "?"], USAGE, 0),
    ]
    for params, expected, status in cases:
        for options in ([], ["--plain"], ["--no-paging", "--seed", "3"], ["--printer", "P"], ["--strict"]):
            run = fx.run([*options, *params], cwd=fx.gamedir)
            what = f"yarne {' '.join(options + params)}"
            strict = "--strict" in options
            check_equal(text(run), STRICT_USAGE if strict and expected == USAGE else expected, what)
            check_equal(run.returncode, 0 if strict else status, f"exit status of {what}")
            # A game not found is also named on standard error (test_not_found_line),
            # and no game at all says where the demo is (test_no_game_named).
            lines = run.stderr.decode().splitlines()
            if strict:
                check_equal(run.stderr, b"", f"standard error of {what}")
            elif expected == MISSING:
                check(len(lines) == 1 and lines[0].startswith("yarne: no game "), f"standard error of {what}: {lines}")
            elif not params:
                check(
                    len(lines) == 1 and lines[0].startswith("yarne: no game named"),
                    f"standard error of {what}: {lines}",
                )
            else:
                check_equal(run.stderr, b"", f"standard error of {what}")
    # The switches still work after a game given by its path.
    run = fx.run([os.path.join(fx.gamedir, "COIN"), "/L", "/B"], START + "look\nQUIT\nY\n")
    check("What Now? look" in text(run), "/L after a path did not keep the typed letters")


def test_no_game_named(fx):
    # yarne alone: the usage text, status 2, and on standard error how to play
    # the demo, found beside the program: in the build's games folder, or
    # installed in ../share/yarne/lantern; no demo, no path.
    build_demo = os.path.join(os.path.dirname(os.path.abspath(fx.yarne)), "games", "lantern", "LANTERN")
    installed = os.path.join(fx.root, "my prefix")
    os.makedirs(os.path.join(installed, "bin"))
    os.makedirs(os.path.join(installed, "share", "yarne", "lantern"))
    open(os.path.join(installed, "share", "yarne", "lantern", "LANTERN.DAT"), "w").close()
    shutil.copy(fx.yarne, os.path.join(installed, "bin", "yarne"))
    bare = os.path.join(fx.root, "bare")
    os.makedirs(bare)
    shutil.copy(fx.yarne, os.path.join(bare, "yarne"))
    cases = [
        (fx.yarne, f"yarne: no game named; to play the demo: yarne {build_demo}\n"),
        (
            os.path.join(installed, "bin", "yarne"),
            f"yarne: no game named; to play the demo: yarne '{installed}/share/yarne/lantern/LANTERN'\n",
        ),
        (os.path.join(bare, "yarne"), "yarne: no game named\n"),
    ]
    for program, hint in cases:
        run = subprocess.run([program], cwd=fx.elsewhere, capture_output=True, stdin=subprocess.DEVNULL)
        what = f"{program} alone"
        check_equal((text(run), run.stderr.decode(), run.returncode), (USAGE, hint, 2), what)
    run = subprocess.run([fx.yarne, "--strict"], capture_output=True, stdin=subprocess.DEVNULL)
    check_equal((text(run), run.stderr, run.returncode), (STRICT_USAGE, b"", 0), "yarne --strict alone")


def test_config_not_in_pipes(fx):
    # The options file is for a player at a terminal: from a pipe it is never
    # read, neither its options nor its mistakes (tests/terminal has the rest).
    keys = START + "FLIP\nLOOK\nQUIT\nY\n"
    plain = fx.run(["COIN"], keys, cwd=fx.gamedir)
    config = os.path.join(fx.root, "config")
    os.makedirs(os.path.join(config, "yarne"), exist_ok=True)
    os.makedirs(os.path.join(fx.root, "home", ".config", "yarne"), exist_ok=True)
    for folder in (os.path.join(config, "yarne"), os.path.join(fx.root, "home", ".config", "yarne")):
        with open(os.path.join(folder, "options"), "w") as f:
            f.write("--autosave\n--printer-raw\n--no-such-option\n")
    for env in ({"XDG_CONFIG_HOME": config}, {"HOME": os.path.join(fx.root, "home")}):
        run = fx.run(["COIN"], keys, cwd=fx.gamedir, env=env)
        check_equal((text(run), run.stderr, run.returncode), (text(plain), b"", 0), f"the game with {env}")
        check_equal(sorted(os.listdir(fx.gamedir)), fx.built, f"files in the game's folder with {env}")
    # --no-config is an option of its own everywhere.
    run = fx.run(["--no-config", "COIN"], keys, cwd=fx.gamedir)
    check_equal((text(run), run.returncode), (text(plain), 0), "the game with --no-config")


# --- the autosave: only with --autosave in the plain stream, never with --strict ---


def test_autosave(fx):
    kept = os.path.join(fx.elsewhere, "COIN.AUTOSAVE")
    game = os.path.join(fx.gamedir, "COIN")
    for args in ([game], ["--no-autosave", game], ["--strict", "--autosave", game]):
        fx.run(args, START + "LOOK\n")
        check(not os.path.exists(kept), f"{args} wrote an autosave")
    fx.run(["--autosave", game], START + "LOOK\nLOOK\n")
    check(os.path.exists(kept), "--autosave wrote no autosave")
    with open(kept, "rb") as f:
        lines = f.read().split(b"\r\n")
        check(lines[0] == b"COIN.DAT" and lines[2] == b"2", f"the autosave holds {lines[:3]}")
    # --strict neither offers nor removes it.
    strict = fx.run(["--strict", game], START + "QUIT\nY\n")
    check(b"Resume it" not in strict.stdout and os.path.exists(kept), "--strict touched it")
    run = fx.run(["--autosave", game], "Y\nQUIT\nY\n")
    check(b"Resume it (Y), or start afresh (N)? Y" in run.stdout, "no question:\n" + text(run))
    check(b"in 3 turns." in run.stdout, "not resumed at move 2:\n" + text(run))
    check(not os.path.exists(kept), "a confirmed QUIT left the autosave")


HELD = b"[COIN is being played in another window: this one keeps no autosave.]\n"


def test_autosave_owner(fx):
    game = os.path.join(fx.gamedir, "COIN")
    kept = os.path.join(fx.elsewhere, "COIN.AUTOSAVE")
    lock = kept + ".LOCK"
    # Without the autosave no file is made, not even the lock.
    for args in ([game], ["--no-autosave", game], ["--strict", "--autosave", game]):
        fx.run(args, START + "LOOK\n")
        check_equal(os.listdir(fx.elsewhere), [], f"files left by {args}")
    fx.run(["--autosave", game], START + "LOOK\n")
    check_equal(os.listdir(fx.elsewhere), ["COIN.AUTOSAVE"], "files left by --autosave")
    with open(kept, "rb") as f:
        before = f.read()

    # Another program holds the lock: this run says so once, before the
    # room, offers nothing, and its moves, /AUTOSAVE ON and QUIT leave the
    # autosave as it was.
    holder = os.open(lock, os.O_RDWR | os.O_CREAT, 0o644)
    try:
        fcntl.flock(holder, fcntl.LOCK_EX)
        run = fx.run(["--autosave", game], START + "LOOK\n/AUTOSAVE ON\nQUIT\nY\n")
        check(b"Resume it" not in run.stdout, "the held autosave was offered:\n" + text(run))
        check_equal(run.stdout.count(HELD), 2, "the held line, at the start and at /AUTOSAVE ON")
        check(b"\n\n" + HELD + b"\nA bare hall." in run.stdout, "not before the room:\n" + text(run))
        with open(kept, "rb") as f:
            check_equal(f.read(), before, "the autosave after the second run")
        check_equal(
            sorted(os.listdir(fx.elsewhere)), ["COIN.AUTOSAVE", "COIN.AUTOSAVE.LOCK"], "files after the second run"
        )
        strict = fx.run(["--strict", game], START + "QUIT\nY\n")
        check(HELD not in strict.stdout, "--strict said the autosave is held")
    finally:
        os.close(holder)

    # Let go: the next run owns it, offers it, and leaves no lock behind.
    run = fx.run(["--autosave", game], "Y\nQUIT\nY\n")
    check(b"Resume it (Y), or start afresh (N)? Y" in run.stdout, "no question:\n" + text(run))
    check(HELD not in run.stdout, "held after the lock was let go:\n" + text(run))
    check_equal(os.listdir(fx.elsewhere), [], "files left by the owner's QUIT")


TESTS = {
    "autosave": test_autosave,
    "autosave_owner": test_autosave_owner,
    "by_path": test_by_path,
    "by_extension": test_by_extension,
    "not_found_line": test_not_found_line,
    "save_across_paths": test_save_across_paths,
    "save_links": test_save_links,
    "help_and_version": test_help_and_version,
    "bad_options": test_bad_options,
    "seed": test_seed,
    "printer": test_printer,
    "printer_planted": test_printer_planted,
    "printer_pipes": test_printer_pipes,
    "plain_and_paging_in_pipes": test_plain_and_paging_in_pipes,
    "game_texts": test_game_texts,
    "no_game_named": test_no_game_named,
    "config_not_in_pipes": test_config_not_in_pipes,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--yarne", required=True)
    parser.add_argument("--builder", required=True)
    args = parser.parse_args()
    fx = Fixture(os.path.abspath(args.yarne), os.path.abspath(args.builder))
    try:
        TESTS[args.test](fx)
    except Exception:
        traceback.print_exc()
        return 1
    finally:
        fx.close()
    print(f"cli.{args.test}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

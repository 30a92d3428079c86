"""Playing a game in YARNE's plain stream, for make_files.py (which writes
the files of a release) and compat_test.py (which reads them back).

Every run types its keys into a fresh folder of its own, with the random
numbers from seed 1; the game's files are read from where they are kept.
"""

import os
import re
import shutil
import subprocess
import tempfile

PROMPT = "What Now? "


def run_yarne(yarne, game, folder, keys, options=(), env_extra=None):
    """Types the lines `keys` (each ended by a line end) into YARNE playing
    `game` (DIR/NAME) in `folder`; returns the whole output as text."""
    env = dict(os.environ)
    env.pop("YARNE_PRINTER", None)
    env["YARNE_SEED"] = "1"
    if env_extra:
        env.update(env_extra)
    typed = "".join(line + "\n" for line in keys).encode("latin-1")
    done = subprocess.run(
        [yarne, *options, game],
        input=typed,
        cwd=folder,
        env=env,
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        timeout=60,
    )
    if done.returncode != 0:
        raise AssertionError(
            f"yarne ended with status {done.returncode} for keys {keys!r}:\n"
            f"{done.stderr.decode('utf-8', 'replace')}"
        )
    return done.stdout.decode("utf-8", "replace")


def responses(output):
    """The output cut at each prompt: for every line typed at the prompt, the
    line as echoed and everything shown up to the next prompt, as a list of
    lines. The text before the first prompt is left out."""
    chunks = output.split(PROMPT)[1:]
    return [chunk.split("\n") for chunk in chunks if chunk]


def responses_to(output, commands):
    """The responses of the last len(commands) lines typed at the prompt,
    checked to be those commands, keyed by command."""
    got = responses(output)
    if len(got) < len(commands):
        raise AssertionError(f"only {len(got)} prompts answered; the output:\n{output}")
    picked = got[len(got) - len(commands) :]
    result = {}
    for command, lines in zip(commands, picked):
        if lines[0] != command.upper():
            raise AssertionError(f"expected the echo of {command!r}, got {lines[0]!r}")
        result[command.upper()] = lines
    return result


RESUME_QUESTION = re.compile(r"^\[The game kept from last time: (.+), move (-?\d+)\.\]$", re.MULTILINE)


def offer_text(output):
    """What start-up shows before asking whether to resume the autosave
    (None when it did not ask)."""
    head = output.split("Resume it", 1)
    return head[0] if len(head) == 2 else None


def resume_offer(output):
    """The room and move the start-up offers to resume (None when nothing
    was offered)."""
    head = offer_text(output)
    found = RESUME_QUESTION.search(head) if head is not None else None
    return (found.group(1), int(found.group(2))) if found else None


class Scratch:
    """A temporary folder, removed at the end of a `with` block."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="yarne-compat-")
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False

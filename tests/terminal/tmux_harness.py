"""Driving a program in a real terminal: a private tmux server, keys sent to
its one pane, and the screen read back with its colours.

Reusable by every terminal-level test. Tests that cannot run without tmux
should call `require_tmux()` first: it exits with SKIP (77) when tmux is
missing.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
import uuid
from dataclasses import dataclass, field

SKIP = 77
DEFAULT_TIMEOUT = 10.0


def require_tmux():
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipping")
        sys.exit(SKIP)


def check(condition, message, screen=None):
    """Fails the test with the message (and the screen, when given)."""
    if not condition:
        raise AssertionError(message + ("\nscreen:\n" + screen.dump() if screen else ""))


def run_test(name, test, *args):
    """Runs one test (skipped without tmux): the exit status for CTest, 0
    when it passed, 1 with the trace when it failed."""
    require_tmux()
    try:
        test(*args)
    except Exception:
        traceback.print_exc()
        return 1
    print(f"{name}: passed")
    return 0


class ScreenTimeout(AssertionError):
    pass


@dataclass
class Cell:
    char: str = " "
    fg: object = None  # None (default), 0..15, or ("256", n) / ("rgb", r, g, b)
    bg: object = None
    bold: bool = False
    reverse: bool = False


@dataclass
class Screen:
    """One capture of the pane: plain text rows and cells with attributes."""

    text: list = field(default_factory=list)  # one str per row
    cells: list = field(default_factory=list)  # one list of Cell per row

    def row(self, n):
        """Row n, counted from 1 like the program's screen rows."""
        return self.text[n - 1] if 0 < n <= len(self.text) else ""

    def contains(self, needle):
        return any(needle in line for line in self.text)

    def lines_starting(self, prefix):
        return [line.rstrip() for line in self.text if line.startswith(prefix)]

    def dump(self):
        return "\n".join(f"{i + 1:2}|{line}" for i, line in enumerate(self.text))


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def _apply_sgr(params, state):
    codes = [int(p) if p else 0 for p in re.split(r"[;:]", params)] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state.update(fg=None, bg=None, bold=False, reverse=False)
        elif c == 1:
            state["bold"] = True
        elif c == 22:
            state["bold"] = False
        elif c == 7:
            state["reverse"] = True
        elif c == 27:
            state["reverse"] = False
        elif 30 <= c <= 37:
            state["fg"] = c - 30
        elif 90 <= c <= 97:
            state["fg"] = c - 90 + 8
        elif c == 39:
            state["fg"] = None
        elif 40 <= c <= 47:
            state["bg"] = c - 40
        elif 100 <= c <= 107:
            state["bg"] = c - 100 + 8
        elif c == 49:
            state["bg"] = None
        elif c in (38, 48) and i + 1 < len(codes):
            key = "fg" if c == 38 else "bg"
            if codes[i + 1] == 5 and i + 2 < len(codes):
                n = codes[i + 2]
                state[key] = n if n < 16 else ("256", n)
                i += 2
            elif codes[i + 1] == 2 and i + 4 < len(codes):
                state[key] = ("rgb", *codes[i + 2 : i + 5])
                i += 4
        i += 1


def parse_capture(escaped_lines):
    """Cells from `capture-pane -e -p` output. Attributes carry across rows."""
    state = dict(fg=None, bg=None, bold=False, reverse=False)
    rows = []
    for line in escaped_lines:
        cells = []
        pos = 0
        while pos < len(line):
            m = _SGR.match(line, pos)
            if m:
                _apply_sgr(m.group(1), state)
                pos = m.end()
                continue
            if line[pos] == "\x1b":  # some other sequence: skip it
                m = re.match(r"\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b.", line[pos:])
                pos += m.end() if m else 1
                continue
            cells.append(Cell(line[pos], state["fg"], state["bg"], state["bold"], state["reverse"]))
            pos += 1
        rows.append(cells)
    return rows


class TmuxSession:
    """A private tmux server with one pane running a plain shell.

    Use it as a context manager: the server is killed on the way out.
    """

    def __init__(self, width=80, height=25, term="xterm-256color", env=None):
        self.width = width
        self.height = height
        self.socket = f"yarne-test-{os.getpid()}-{uuid.uuid4().hex[:8]}"
        self.workdir = tempfile.mkdtemp(prefix="yarne-term-")
        environment = {"TERM": term, "PS1": "$ ", "HOME": self.workdir, "LC_ALL": "C.UTF-8"}
        environment.update(env or {})
        assignments = " ".join(f"{k}={shlex.quote(v)}" for k, v in environment.items())
        shell = f"cd {shlex.quote(self.workdir)} && exec env -u NO_COLOR {assignments} sh"
        self._tmux(
            "-f",
            "/dev/null",
            "new-session",
            "-d",
            "-x",
            str(width),
            "-y",
            str(height),
            shell,
            ";",
            "set-option",
            "-g",
            "default-terminal",
            term,
            ";",
            "set-option",
            "-g",
            "history-limit",
            "0",
        )
        self.socket_path = self.pane_format("#{socket_path}")

    # --- plumbing ---

    def _tmux(self, *args, check=True):
        return subprocess.run(
            ["tmux", "-L", self.socket, *args],
            check=check,
            capture_output=True,
            text=True,
        )

    def close(self):
        self._tmux("kill-server", check=False)
        if self.socket_path and os.path.exists(self.socket_path):
            os.remove(self.socket_path)
        shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    # --- keys ---

    def resize(self, width, height):
        self._tmux("resize-window", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    def send_keys(self, *keys):
        """tmux key names: "Up", "F1", "Escape", "Enter", "BSpace", "C-c"..."""
        self._tmux("send-keys", *keys)

    def type_text(self, text):
        """Literal characters, as typed."""
        self._tmux("send-keys", "-l", text)

    def run_command(self, command):
        """Types a shell command line at the pane's shell and presses Enter."""
        self.type_text(command)
        self.send_keys("Enter")

    # --- reading the screen ---

    def capture(self):
        plain = self._tmux("capture-pane", "-p").stdout.split("\n")[: self.height]
        # -N keeps trailing blanks, which matter when they are coloured.
        escaped = self._tmux("capture-pane", "-p", "-e", "-N").stdout.split("\n")[: self.height]
        return Screen(text=plain, cells=parse_capture(escaped))

    def pane_format(self, fmt):
        return self._tmux("display-message", "-p", fmt).stdout.strip()

    def pane_state(self):
        """Terminal modes as tmux sees them (0-based scroll region rows)."""
        keys = [
            "alternate_on",
            "cursor_flag",
            "scroll_region_upper",
            "scroll_region_lower",
            "cursor_x",
            "cursor_y",
            "pane_width",
            "pane_height",
        ]
        values = self.pane_format(" ".join("#{%s}" % k for k in keys)).split(" ")
        return {k: int(v) if v.lstrip("-").isdigit() else v for k, v in zip(keys, values)}

    def wait_for(self, predicate, timeout=DEFAULT_TIMEOUT, what="the expected screen"):
        """Polls the screen until predicate(screen) holds; returns that screen."""
        deadline = time.monotonic() + timeout
        delay = 0.02
        while True:
            screen = self.capture()
            if predicate(screen):
                return screen
            if time.monotonic() > deadline:
                raise ScreenTimeout(f"timed out waiting for {what}; screen was:\n{screen.dump()}")
            time.sleep(delay)
            delay = min(delay * 2, 0.2)

    def wait_for_text(self, needle, timeout=DEFAULT_TIMEOUT):
        return self.wait_for(lambda s: s.contains(needle), timeout, repr(needle))

    def wait_until(self, condition, timeout=DEFAULT_TIMEOUT, what="a condition"):
        """Polls any condition (not the screen)."""
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise ScreenTimeout(f"timed out waiting for {what}")
            time.sleep(0.05)

    # --- the shell in the pane ---

    def path(self, name):
        return os.path.join(self.workdir, name)

    def shell_output(self, command, name, timeout=DEFAULT_TIMEOUT):
        """Runs `command` at the pane's shell (so on its terminal) and returns
        what it wrote, via a file in the work directory."""
        target = self.path(name)
        tmp = target + ".tmp"
        self.run_command(f"{command} > {shlex.quote(tmp)} 2>&1; mv {shlex.quote(tmp)} {shlex.quote(target)}")
        self.wait_until(lambda: os.path.exists(target), timeout, f"the shell to run {command!r}")
        with open(target) as f:
            return f.read()

    def start_program(self, argv, pid_name="program.pid"):
        """Starts a program in the foreground of the pane's shell and returns its
        process id once it is running."""
        pid_file = self.path(pid_name)
        if os.path.exists(pid_file):
            os.remove(pid_file)
        quoted = " ".join(shlex.quote(a) for a in argv)
        self.run_command(
            f"sh -c 'echo $$ > {shlex.quote(pid_file)}.tmp; "
            f"mv {shlex.quote(pid_file)}.tmp {shlex.quote(pid_file)}; exec {quoted}'"
        )
        self.wait_until(lambda: os.path.exists(pid_file), what="the program to start")
        with open(pid_file) as f:
            return int(f.read().strip())


def process_running(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    # A zombie has ended; it is not our child, so it may linger briefly.
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False


def enter(tmux, text):
    """Types a line and Enter."""
    tmux.type_text(text)
    tmux.send_keys("Enter")


def last_text(screen):
    """The screen's last row that is not blank, without its trailing blanks."""
    rows = [line.rstrip() for line in screen.text if line.strip()]
    return rows[-1] if rows else ""


def quit_game(tmux, pid):
    """Types QUIT, answers Y and waits for the program to end."""
    enter(tmux, "quit")
    tmux.wait_for_text("Are you sure you want to quit now?")
    tmux.type_text("y")
    tmux.send_keys("Enter")
    tmux.wait_until(lambda: not process_running(pid), what="yarne to end")

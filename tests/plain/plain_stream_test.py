#!/usr/bin/env python3
"""YARNE's plain stream seen from outside, on the demo game:

- lost_output: standard output on a full disk (/dev/full): one line on
  standard error and a non-zero status, not a silent success;
- closed_output: the same with standard output closed;
- closed_pipe: the same when the program reading the output goes away;
- prompts_through_a_pipe: a program that answers each prompt only once it
  has seen it gets every prompt (the output is written before YARNE waits);
- whole_input_at_once: the same commands typed ahead in one go give the
  same bytes as typed one at a time.

    plain_stream_test.py CASE --yarne YARNE --game-dir DIR
"""
import argparse
import os
import select
import subprocess
import sys

SKIP = 77
# Keys to the first prompt: RETURN after the introduction, no instructions.
OPENING = ["", "N"]
COMMANDS = ["LOOK", "GET LAMP", "INVENTORY", "NORTH", "SOUTH", "DROP LAMP", "SCORE"]
# Only a program that never writes its prompt would make this run out.
PATIENCE = 20.0


def env():
    return dict(os.environ, YARNE_SEED="7", YARNE_PRINTER=os.devnull)


def keys(lines):
    return "".join(line + "\n" for line in lines).encode()


def check_lost(args, stdout, redirect=None):
    run = subprocess.run(
        [args.yarne, "LANTERN"],
        cwd=args.game_dir,
        input=keys(OPENING + COMMANDS),
        stdout=stdout,
        stderr=subprocess.PIPE,
        env=env(),
        **(redirect or {}),
    )
    lines = run.stderr.decode(errors="replace").splitlines()
    ok = True
    if run.returncode == 0:
        print("exit status 0 although the output was lost")
        ok = False
    if len(lines) != 1 or not lines[0].startswith("yarne: cannot write to the standard output"):
        print(f"standard error should be one line about the output, was: {lines!r}")
        ok = False
    return ok


def lost_output(args):
    with open("/dev/full", "wb") as full:
        return check_lost(args, full)


def closed_output(args):
    # The child starts with descriptor 1 closed.
    return check_lost(args, None, {"preexec_fn": lambda: os.close(1)})


def closed_pipe(args):
    # The reader of standard output goes away early (as `| head -c 100`
    # does): one line and status 1, not a death by SIGPIPE (status 141).
    walk = keys(OPENING + ["LOOK"] * 2000)
    proc = subprocess.Popen(
        [args.yarne, "--no-paging", "LANTERN"],
        cwd=args.game_dir,
        stdin=subprocess.PIPE,
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        env=env(),
    )
    head = proc.stdout.read(100)
    proc.stdout.close()
    try:
        _, err = proc.communicate(walk, timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        proc.kill()
        print("YARNE did not end after its reader went away")
        return False
    lines = err.decode(errors="replace").splitlines()
    if len(head) != 100 or proc.returncode != 1 or lines != ["yarne: cannot write to the standard output: Broken pipe"]:
        print(f"status {proc.returncode}, standard error {lines!r}, {len(head)} bytes read")
        return False
    return True


def wait_for(proc, marker, seen, start):
    """Reads YARNE's output into `seen` until `marker` stands after `start`;
    returns where the marker ends."""
    while (at := seen.find(marker, start)) < 0:
        ready, _, _ = select.select([proc.stdout], [], [], PATIENCE)
        if not ready:
            raise AssertionError(f"no {marker!r} came; the output so far ends with " f"{bytes(seen[-200:])!r}")
        chunk = os.read(proc.stdout.fileno(), 65536)
        if not chunk:
            raise AssertionError(f"the output ended before {marker!r}")
        seen += chunk
    return at + len(marker)


def converse(args):
    """Types each answer only after its question was seen; returns the output
    and the exit status."""
    proc = subprocess.Popen(
        [args.yarne, "LANTERN"], cwd=args.game_dir, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env()
    )
    seen = bytearray()
    try:
        steps = [(b"Hit <RETURN> to continue", OPENING[0]), (b"instructions", OPENING[1])]
        steps += [(b"What Now? ", c) for c in COMMANDS]
        at = 0
        for marker, answer in steps:
            at = wait_for(proc, marker, seen, at)
            proc.stdin.write((answer + "\n").encode())
            proc.stdin.flush()
        proc.stdin.close()
        seen += proc.stdout.read()
        proc.wait(timeout=PATIENCE)
    finally:
        if proc.poll() is None:
            proc.kill()
    return bytes(seen), proc.returncode


def prompts_through_a_pipe(args):
    out, status = converse(args)
    prompts = out.count(b"What Now? ")
    if status != 0 or prompts != len(COMMANDS) + 1:
        print(f"status {status}, {prompts} prompts; expected 0 and {len(COMMANDS) + 1}")
        return False
    return True


def whole_input_at_once(args):
    typed, status = converse(args)
    ahead = subprocess.run(
        [args.yarne, "LANTERN"], cwd=args.game_dir, input=keys(OPENING + COMMANDS), stdout=subprocess.PIPE, env=env()
    )
    if ahead.stdout != typed or ahead.returncode != 0 or status != 0:
        print("typed ahead and typed one at a time differ:")
        print(ahead.stdout.decode(errors="replace"))
        print("----")
        print(typed.decode(errors="replace"))
        return False
    return True


CASES = {f.__name__: f for f in (lost_output, closed_output, closed_pipe, prompts_through_a_pipe, whole_input_at_once)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("case", choices=sorted(CASES))
    ap.add_argument("--yarne", required=True)
    ap.add_argument("--game-dir", required=True)
    args = ap.parse_args()
    if args.case == "lost_output" and not os.path.exists("/dev/full"):
        print("this system has no /dev/full: skipping")
        return SKIP
    return 0 if CASES[args.case](args) else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Fails when YARNE spends more instructions a command on the benchmark walk
than the budget in budget.txt allows (25 % above the recorded figure).
Instructions are counted by callgrind, so the figure does not depend on how
busy the machine is. Skipped (exit 77) without valgrind.

    budget_guard.py --yarne YARNE --game MAXGAME_DIR --budget budget.txt [--commands 200]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_walk  # noqa: E402

SKIP = 77
ALLOWANCE = 1.25


def read_budget(path):
    for line in open(path):
        line = line.split("#", 1)[0].split()
        if len(line) == 2 and line[0] == "instructions_per_command":
            return int(line[1])
    sys.exit(f"{path}: no instructions_per_command line")


def instructions(yarne, game, keys):
    run = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", yarne, "MAXGAME"],
        cwd=game, input=keys.encode(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
        env=dict(os.environ, YARNE_SEED="1", YARNE_PRINTER=os.devnull), text=False)
    report = run.stderr.decode(errors="replace")
    if run.returncode != 0:
        sys.exit(f"yarne under callgrind ended with status {run.returncode}:\n{report}")
    for line in report.splitlines():
        if "Collected :" in line:
            return int(line.split(":")[-1])
    sys.exit("callgrind reported no instruction count:\n" + report)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--yarne", required=True)
    ap.add_argument("--game", required=True)
    ap.add_argument("--budget", required=True)
    ap.add_argument("--commands", type=int, default=200)
    args = ap.parse_args()
    if shutil.which("valgrind") is None:
        print("valgrind is not installed: skipping")
        return SKIP
    args.yarne = os.path.abspath(args.yarne)
    budget = read_budget(args.budget)
    walk = "\n".join(make_walk.walk(args.commands)) + "\n"
    start = "\n".join(make_walk.walk(0)) + "\n"
    per_command = (instructions(args.yarne, args.game, walk) -
                   instructions(args.yarne, args.game, start)) / args.commands
    limit = budget * ALLOWANCE
    print(f"{per_command:,.0f} instructions a command over {args.commands} commands; "
          f"budget {budget:,}, limit {limit:,.0f}")
    if per_command > limit:
        print("over the budget: find what got slower (bench/README.md), or record a new "
              "budget there and in budget.txt if the cost is meant")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

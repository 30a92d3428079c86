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
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_bench  # noqa: E402

SKIP = 77
ALLOWANCE = 1.25


def read_budget(path):
    for line in open(path):
        line = line.split("#", 1)[0].split()
        if len(line) == 2 and line[0] == "instructions_per_command":
            return int(line[1])
    sys.exit(f"{path}: no instructions_per_command line")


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
    env = dict(run_bench.ENV, YARNE_PRINTER=os.devnull)
    with tempfile.TemporaryDirectory() as scratch:
        try:
            per_command, _ = run_bench.instructions_per_command(args.yarne, args.game, args.commands, scratch, env)
        except RuntimeError as e:
            sys.exit(str(e))
    limit = budget * ALLOWANCE
    print(
        f"{per_command:,.0f} instructions a command over {args.commands} commands; "
        f"budget {budget:,}, limit {limit:,.0f}"
    )
    if per_command > limit:
        print(
            "over the budget: find what got slower (bench/README.md), or record a new "
            "budget there and in budget.txt if the cost is meant"
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

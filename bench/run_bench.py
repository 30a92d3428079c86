#!/usr/bin/env python3
"""Prints every benchmark figure of YARNE in one run:

- start-up to the first prompt, on MAXGAME and on the LANTERN demo;
- the 10,000-command replay of MAXGAME beside `cat` writing the same bytes;
- instructions per command (callgrind, so repeatable on a noisy machine);
- peak resident memory during the replay (/usr/bin/time -v);
- CPU used while waiting at the prompt in a terminal (tmux, 10 s).

    bench/run_bench.py [--build BUILD] [--runs N] [--commands N]

BUILD is a build folder (default: build-release, configured as Release).
Figures that need a missing tool (valgrind, tmux, /usr/bin/time) say so.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_max_game  # noqa: E402
import make_walk  # noqa: E402

ENV = dict(os.environ, YARNE_SEED="1")
CLOCK = "cpu"


def build_max_game(builder, folder):
    source = os.path.join(folder, "maxgame.src")
    with open(source, "w") as f:
        f.write(make_max_game.source())
    subprocess.run([builder, "-w", "-o", folder, source], check=True, stdout=subprocess.DEVNULL)


def write_walk(path, count):
    with open(path, "w") as f:
        f.write("\n".join(make_walk.walk(count)) + "\n")


def timed(argv, cwd, stdin_path, stdout=subprocess.DEVNULL):
    """The time one run takes: CPU time (user + system) of the child when
    CPU is asked for (less disturbed by a busy machine), else wall time."""
    with open(stdin_path, "rb") as src:
        start = time.perf_counter()
        proc = subprocess.Popen(argv, cwd=cwd, stdin=src, stdout=stdout, env=ENV)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        if proc.returncode != 0:
            raise subprocess.CalledProcessError(proc.returncode, argv)
        return usage.ru_utime + usage.ru_stime if CLOCK == "cpu" else wall


def median_time(argv, cwd, stdin_path, runs):
    return statistics.median(timed(argv, cwd, stdin_path) for _ in range(runs))


def startup(yarne, folder, game, keys, runs, scratch):
    """From start to the first prompt: the program is given exactly the keys
    that reach the prompt, so it stops there at the end of its input."""
    path = os.path.join(scratch, game + ".keys")
    with open(path, "w") as f:
        f.write(keys)
    return median_time([yarne, game], folder, path, runs)


def replay_ratio(yarne, folder, walk, runs, scratch):
    out = os.path.join(scratch, "replay.out")
    with open(out, "wb") as o:
        timed([yarne, "MAXGAME"], folder, walk, stdout=o)
    size = os.path.getsize(out)
    sink = os.path.join(scratch, "sink")
    replay, cat = [], []
    for _ in range(runs):
        with open(sink, "wb") as o:
            replay.append(timed([yarne, "MAXGAME"], folder, walk, stdout=o))
        with open(sink, "wb") as o:
            cat.append(timed(["cat", out], folder, os.devnull, stdout=o))
    return statistics.median(replay), statistics.median(cat), size


def instructions(yarne, folder, walk_path, env=ENV, options=()):
    """Instructions executed by the whole run, counted by callgrind."""
    with open(walk_path, "rb") as src:
        run = subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", yarne, *options, "MAXGAME"],
            cwd=folder,
            stdin=src,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
            env=env,
            text=True,
            errors="replace",
        )
    if run.returncode != 0:
        raise RuntimeError(f"yarne under callgrind ended with status {run.returncode}:\n" f"{run.stderr}")
    for line in run.stderr.splitlines():
        if "Collected :" in line:
            return int(line.split(":")[-1].strip())
    raise RuntimeError("no instruction count in callgrind's report:\n" + run.stderr)


def instructions_per_command(yarne, folder, commands, scratch, env=ENV, options=()):
    """(all instructions with the walk - instructions to the first prompt) / commands.
    `options` come before the game: ["--strict"] plays without undo."""
    base = os.path.join(scratch, "walk0.txt")
    walk = os.path.join(scratch, f"walk{commands}.txt")
    write_walk(base, 0)
    write_walk(walk, commands)
    start = instructions(yarne, folder, base, env, options)
    return (instructions(yarne, folder, walk, env, options) - start) / commands, start


def peak_rss_kib(yarne, folder, walk):
    with open(walk, "rb") as src:
        run = subprocess.run(
            ["/usr/bin/time", "-v", yarne, "MAXGAME"],
            cwd=folder,
            stdin=src,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
            env=ENV,
            check=True,
            text=True,
        )
    for line in run.stderr.splitlines():
        if "Maximum resident set size" in line:
            return int(line.split(":")[-1].strip())
    raise RuntimeError("no peak memory in /usr/bin/time's report")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def idle_cpu(yarne, folder, seconds=10):
    """CPU seconds used by YARNE waiting at the prompt in a real terminal."""
    sock = f"yarne-bench-{os.getpid()}"
    tmux = ["tmux", "-L", sock]
    pidfile = os.path.join(folder, "yarne.pid")
    script = f"echo $$ > {pidfile}; exec {yarne} MAXGAME"
    subprocess.run(
        tmux + ["-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "sh", "-c", script],
        cwd=folder,
        check=True,
        env=ENV,
    )
    try:
        for _ in range(100):
            if os.path.exists(pidfile) and open(pidfile).read().strip():
                break
            time.sleep(0.05)
        pid = int(open(pidfile).read())
        # Keys typed during the title's wait are dropped at its end: RETURN
        # is pressed again every half second until the prompt shows.
        for i in range(400):
            screen = subprocess.run(tmux + ["capture-pane", "-p"], capture_output=True, text=True).stdout
            if "What Now?" in screen:
                break
            if i % 10 == 0:
                subprocess.run(tmux + ["send-keys", "Enter"], check=True)
            time.sleep(0.05)
        else:
            raise RuntimeError("YARNE did not reach its prompt in tmux")
        before = cpu_ticks(pid)
        time.sleep(seconds)
        after = cpu_ticks(pid)
        return (after - before) / os.sysconf("SC_CLK_TCK")
    finally:
        subprocess.run(tmux + ["kill-server"], stderr=subprocess.DEVNULL)
        if os.path.exists(pidfile):
            os.remove(pidfile)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build-release"))
    ap.add_argument("--runs", type=int, default=21, help="runs per timed figure (median)")
    ap.add_argument("--commands", type=int, default=10000)
    ap.add_argument("--callgrind-commands", type=int, default=2000)
    ap.add_argument(
        "--clock",
        choices=["cpu", "wall"],
        default="cpu",
        help="time runs by the CPU time they use (default) or by the clock",
    )
    args = ap.parse_args()
    global CLOCK
    CLOCK = args.clock
    build = os.path.abspath(args.build)
    yarne = os.path.join(build, "yarne")
    builder = os.path.join(build, "tools", "yarne-build", "yarne-build")
    lantern = os.path.join(build, "games", "lantern")

    scratch = tempfile.mkdtemp(prefix="yarne-bench-")
    try:
        build_max_game(builder, scratch)
        walk = os.path.join(scratch, "walk.txt")
        write_walk(walk, args.commands)
        print(
            f"YARNE benchmarks: {yarne} (times: {CLOCK}, medians of {args.runs} runs "
            f"and {args.runs * 5} for start-up)"
        )
        empty = median_time(["/bin/true"], scratch, os.devnull, args.runs * 5)
        print(f"an empty program (/bin/true) started the same way: {empty * 1e3:.2f} ms")
        t = startup(yarne, scratch, "MAXGAME", "\n", args.runs * 5, scratch)
        print(f"start-up to first prompt, MAXGAME: {t * 1e3:.2f} ms")
        t = startup(yarne, lantern, "LANTERN", "\nN\n", args.runs * 5, scratch)
        print(f"start-up to first prompt, LANTERN: {t * 1e3:.2f} ms")
        replay, cat, size = replay_ratio(yarne, scratch, walk, args.runs, scratch)
        print(
            f"replay of {args.commands} commands: {replay * 1e3:.1f} ms "
            f"({replay / args.commands * 1e6:.1f} us a command), {size} bytes out"
        )
        print(f"cat of the same bytes: {cat * 1e3:.2f} ms; replay / cat = {replay / cat:.1f} x")
        if shutil.which("valgrind"):
            per, start = instructions_per_command(yarne, scratch, args.callgrind_commands, scratch)
            print(
                f"instructions per command (callgrind, {args.callgrind_commands} commands): "
                f"{per:,.0f}; start-up {start:,} instructions"
            )
            bare, _ = instructions_per_command(yarne, scratch, args.callgrind_commands, scratch, options=["--strict"])
            print(
                f"instructions per command without undo (--strict): {bare:,.0f}; "
                f"undo costs {(per / bare - 1) * 100:+.1f} %"
            )
        else:
            print("instructions per command: valgrind is not installed")
        if os.path.exists("/usr/bin/time"):
            print(f"peak resident memory: {peak_rss_kib(yarne, scratch, walk) / 1024:.2f} MiB")
        else:
            print("peak resident memory: /usr/bin/time is not installed")
        if shutil.which("tmux"):
            print(f"CPU at the prompt over 10 s: {idle_cpu(yarne, scratch):.2f} s")
        else:
            print("CPU at the prompt: tmux is not installed")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()

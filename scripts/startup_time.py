#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How long tscsim-cli takes to start and end, against `true` and an empty
Python, all measured in this one run: the median wall time of many runs of
each command (spawned directly, output to /dev/null, the commands taken in
turn so that a change in the machine's load falls on all alike), and its
ratio to `true` and to `python3 -c pass`. With several build folders (an
older build beside the current one, say) each one's tool is timed in the
same run.

    python3 scripts/startup_time.py [--runs N] [BUILD_FOLDER]...
"""

import argparse
import os
import statistics
import sys
import tempfile
import time


def wall_time_ns(argv):
    """One run of argv: spawn to exit, with stdin, stdout and stderr on /dev/null."""
    actions = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_RDWR, 0) for fd in (0, 1, 2)]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{' '.join(argv)} failed with status {os.waitstatus_to_exitcode(status)}")
    return elapsed


def write_curve(scratch):
    curve = os.path.join(scratch, "curve.tsv")
    with open(curve, "w", encoding="utf-8") as out:
        # 31 points of one peak: small, as a dosimeter's file is.
        out.write("T_K\tI_A\n")
        for k in range(31):
            t = 340.0 + 2.0 * k
            out.write(f"{t}\t{1e-12 * 2.718281828 ** (-((t - 370.0) / 12.0) ** 2)}\n")
    return curve


def tool_commands(label, cli, curve, scratch):
    figure = os.path.join(scratch, "peaks.png")
    return [
        (f"{label}--version", [cli, "--version"]),
        (f"{label}(window model, defaults)", [cli]),
        (f"{label}simulate 300-310 K", [cli, "simulate", "--start", "300", "--end", "310", "--step", "1",
                                        "--trap", "E=0.8,nu=1e8,Nt=1e13"]),
        (f"{label}analyze (31 points)", [cli, "analyze", "--rate", "1", curve]),
        (f"{label}fit --peaks 1 (31 points)", [cli, "fit", "--rate", "1", "--peaks", "1", curve]),
        (f"{label}analyze --plot", [cli, "analyze", "--rate", "1", curve, "--plot", figure]),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("builds", nargs="*", default=["build"], help="build folders (default: build)")
    parser.add_argument("--runs", type=int, default=200, help="runs of each command (default: 200)")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        curve = write_curve(scratch)
        table = [("true", ["/usr/bin/true"]), ("python3 -c pass", [sys.executable, "-c", "pass"])]
        for build in arguments.builds:
            label = f"{build}: " if len(arguments.builds) > 1 else "tscsim-cli "
            table += tool_commands(label, os.path.abspath(os.path.join(build, "tscsim-cli")), curve, scratch)
        times = {name: [] for name, _ in table}
        for name, argv in table:
            wall_time_ns(argv)  # the files in the page cache, not on the disk
        for _ in range(arguments.runs):
            for name, argv in table:
                times[name].append(wall_time_ns(argv))
    medians = {name: statistics.median(runs) for name, runs in times.items()}
    floor = medians["true"]
    python = medians["python3 -c pass"]
    width = max(len(name) for name in medians)
    print(f"median of {arguments.runs} runs each")
    print(f"{'command':{width}} {'ms':>8} {'/ true':>8} {'/ python':>9}")
    for name, _ in table:
        print(f"{name:{width}} {medians[name] / 1e6:8.2f} {medians[name] / floor:8.1f} {medians[name] / python:9.2f}")


if __name__ == "__main__":
    main()

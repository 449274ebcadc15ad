# SPDX-License-Identifier: MIT
"""Ctrl+C during a long call raises KeyboardInterrupt soon after the signal,
not when the computation would have ended: each call runs in a child process
that is sent SIGINT half a second into it."""

import os
import signal
import subprocess
import sys
import time

import pytest

# Each call takes many seconds here, far longer than the bounds below.
CHILD = r"""
import sys, time
import numpy as np
import tscsim

which = sys.argv[1]
trap = {"E": 0.8, "nu": 1e9, "Nt": 1e12}
# The analysis is linear in the points and quick: it needs ten times more
# to last seconds.
points = 20_000_000 if which == "analyze" else 2_000_000
if which == "analyze_many":
    # Reading this many curves alone takes seconds: Ctrl+C lands there.
    many = [(np.linspace(300.0, 400.0, 10), np.ones(10), 1.0)] * 500_000
elif which != "simulate":
    temperature = np.linspace(250.0, 470.0, points)
    current = tscsim.simulate([trap], start=250, end=470, step=220 / (points - 1)).current
print("ready", flush=True)
try:
    if which == "simulate":
        # Spread depths' dear rows: seconds even on all the cores.
        spread = {**trap, "dist": "gauss", "sigma": 0.05}
        tscsim.simulate([spread] * 2, start=250, end=470, step=220 / points)
    elif which == "analyze":
        tscsim.analyze(temperature, current, 0.1)
    elif which == "fit":
        tscsim.fit([(temperature, current * 1.01, 0.1)], 1)
    elif which == "analyze_many":
        tscsim.analyze_many(many, threads=2)
    else:
        tscsim.fit_many([(temperature, current * 1.01, 0.1)] * 4, 1, threads=2)
    print("finished", flush=True)
except KeyboardInterrupt:
    print("interrupted", time.monotonic(), flush=True)
"""

# Generous for a shared machine: the check itself answers within ~10 ms.
LATEST = 1.0


@pytest.mark.parametrize("call", ["simulate", "analyze", "fit", "fit_many", "analyze_many"])
def test_ctrl_c_ends_a_long_call_at_once(call):
    child = subprocess.Popen([sys.executable, "-c", CHILD, call], stdout=subprocess.PIPE, text=True,
                             env=os.environ)
    try:
        assert child.stdout.readline() == "ready\n"
        time.sleep(0.5)
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        # Without the checks the call runs on for minutes: a failure, not a hang.
        reply = child.communicate(timeout=60)[0].split()
    finally:
        child.kill()
        child.wait()
    assert reply and reply[0] == "interrupted"
    # CLOCK_MONOTONIC is one clock for every process of the machine.
    assert float(reply[1]) - sent < LATEST

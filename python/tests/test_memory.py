# SPDX-License-Identifier: MIT
"""A call holds its result's arrays once: the engine's threads write the rows
straight into them, so the memory guard, which counts the arrays, counts
what the call needs."""

import os
import re
import subprocess
import sys

import pytest

import tscsim

# The peak resident memory a call adds beyond the bytes of the arrays it
# returns, in a child process: its own high-water mark (VmHWM, which starts
# anew with the program, where ru_maxrss keeps the parent's across exec).
CHILD = r"""
import sys
import numpy  # loaded by the first array otherwise, and counted
import tscsim

def peak():
    with open("/proc/self/status") as status:
        kib = next(line.split()[1] for line in status if line.startswith("VmHWM:"))
    return int(kib) * 1024

before = peak()
if sys.argv[1] == "simulate":
    result = tscsim.simulate([{"E": 0.8, "nu": 1e9, "Nt": 1e12}] * 2, start=250, end=470, step=220 / 3_000_000,
                             threads=int(sys.argv[2]))
    arrays = result.temperature.nbytes + result.current.nbytes + result.components.nbytes
else:
    result = tscsim.faithful(start="200", end="3000200")
    arrays = result.temperature.nbytes + result.current.nbytes + result.peak.nbytes
print(arrays, peak() - before - arrays)
"""

# The interpreter's own growth in a call, the engine's code as it is first
# touched, and per thread its stack as far as it is touched with a block's
# scratch (the block's temperatures and one level's currents, 16 KiB):
# beside the arrays (some 60 and 90 MB) all a call may add.
KIB = 1024
INTERPRETER = 320 * KIB
STACK = 48 * KIB


@pytest.mark.parametrize("call, threads", [("simulate", 1), ("simulate", 4), ("faithful", 1)])
def test_a_call_holds_its_arrays_once(call, threads):
    done = subprocess.run([sys.executable, "-c", CHILD, call, str(threads)], capture_output=True, text=True,
                          check=True)
    arrays, beyond = map(int, done.stdout.split())
    # The arrays themselves, filled in place: a copy of them would add
    # tens of megabytes.
    assert -64 * KIB < beyond < INTERPRETER + STACK * threads, (arrays, beyond)


MEMORY = os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE")


@pytest.mark.parametrize("traps", [1, 3])
def test_the_guard_counts_each_traps_column(traps):
    # Rows for three times the memory: the temperature, the total and each
    # trap's current.
    with pytest.raises(MemoryError) as raised:
        tscsim.simulate([{"E": 0.8, "nu": 1e9, "Nt": 1e12}] * traps, start=1, end=1 + 1e-3 * MEMORY / 8,
                        step=1e-3 * (traps + 2) / 3)
    rows, gib = map(int, re.fullmatch(r"(\d+) rows would need (\d+) GiB, more than half of this machine's memory",
                                      str(raised.value)).groups())
    assert gib == rows * (traps + 2) * 8 >> 30
    assert rows * (traps + 2) * 8 > MEMORY / 2

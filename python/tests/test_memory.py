# SPDX-License-Identifier: MIT
"""A call holds its result's arrays once: the engine fills them in place, so
the memory guard, which counts the arrays, counts what the call needs."""

import os
import re
import subprocess
import sys

import pytest

import tscsim

# The peak resident memory a call adds, over the bytes of the arrays it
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
    result = tscsim.simulate([{"E": 0.8, "nu": 1e9, "Nt": 1e12}] * 2, start=250, end=470, step=220 / 3_000_000)
    arrays = result.temperature.nbytes + result.current.nbytes + result.components.nbytes
else:
    result = tscsim.faithful(start="200", end="3000200")
    arrays = result.temperature.nbytes + result.current.nbytes + result.peak.nbytes
print((peak() - before) / arrays)
"""


@pytest.mark.parametrize("call", ["simulate", "faithful"])
def test_a_call_holds_its_arrays_once(call):
    done = subprocess.run([sys.executable, "-c", CHILD, call], capture_output=True, text=True, check=True)
    ratio = float(done.stdout)
    # The arrays are some 100 MB; the interpreter's own growth is small
    # beside them. A copy at the end would make the ratio 2.
    assert 0.9 < ratio < 1.3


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

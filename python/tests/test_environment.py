# SPDX-License-Identifier: MIT
"""The caller's floating-point environment: left as it was (x87 control word
and flags, MXCSR), also after a fault; the engine's results the same
whatever it is; the GIL free while the engine computes."""

import ctypes
import ctypes.util
import threading

import numpy as np
import pytest

import tscsim

LIBM = ctypes.CDLL(ctypes.util.find_library("m"))
FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW = 0x01, 0x04, 0x08
FE_ALL_EXCEPT = 0x3D

# glibc's fenv_t on x86-64: the x87 environment (control word at 0, status
# word at 4), then MXCSR at 28.
ENV_SIZE = 32


def environment():
    buffer = ctypes.create_string_buffer(ENV_SIZE)
    assert LIBM.fegetenv(buffer) == 0
    return buffer


def control_word(env):
    return int.from_bytes(env.raw[0:2], "little")


def x87_flags(env):
    return int.from_bytes(env.raw[4:6], "little") & 0x3F


def mxcsr(env):
    return int.from_bytes(env.raw[28:32], "little")


def unusual_environment():
    """53-bit x87 precision, every rounding upward."""
    env = environment()
    cw = (control_word(env) & ~0x0F00) | 0x0200 | 0x0800
    raw = bytearray(env.raw)
    raw[0:2] = cw.to_bytes(2, "little")
    raw[28:32] = ((mxcsr(env) & ~0x6000) | 0x4000).to_bytes(4, "little")
    return ctypes.create_string_buffer(bytes(raw), ENV_SIZE)


def longdouble_sums():
    """Arithmetic in the caller's x87 environment, as bytes."""
    third = np.longdouble(1) / np.longdouble(3)
    return (third + np.longdouble(1e-19)).tobytes() + (np.longdouble(2) / np.longdouble(7)).tobytes()


@pytest.fixture
def caller_environment():
    saved = environment()
    assert LIBM.fesetenv(unusual_environment()) == 0
    yield
    LIBM.fesetenv(saved)


def test_precondition_the_unusual_environment_changes_longdouble_arithmetic():
    ordinary = longdouble_sums()
    saved = environment()
    try:
        LIBM.fesetenv(unusual_environment())
        unusual = longdouble_sums()
    finally:
        LIBM.fesetenv(saved)
    assert unusual != ordinary


@pytest.mark.parametrize(
    "call",
    [
        lambda: tscsim.faithful(rate="0"),
        lambda: tscsim.faithful(start="-3"),
        lambda: tscsim.faithful(density="1e400"),
        lambda: tscsim.faithful(energy="x"),
        lambda: tscsim.faithful(),
        lambda: tscsim.simulate([{"E": 0.8, "nu": 1e8, "Nt": 1e13}], step=1),
    ],
    ids=["zero divide", "storm and fault", "overflow", "convert error", "no fault", "simulate"],
)
def test_the_callers_environment_is_left_as_it_was(caller_environment, call):
    expected = longdouble_sums()
    LIBM.feclearexcept(FE_ALL_EXCEPT)
    LIBM.feraiseexcept(FE_OVERFLOW)
    before = environment()
    try:
        call()
    except tscsim.Error:
        pass
    after = environment()
    assert hex(control_word(after)) == hex(control_word(before))
    assert x87_flags(after) == x87_flags(before)
    assert LIBM.fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) == FE_OVERFLOW
    assert hex(mxcsr(after)) == hex(mxcsr(before))
    assert longdouble_sums() == expected


def test_results_do_not_depend_on_the_callers_environment(caller_environment):
    faithful = tscsim.faithful(start="100", end="600", energy="1.1")
    simulated = tscsim.simulate([{"E": 0.8, "nu": 1e8, "Nt": 1e13, "kinetics": "general", "b": 1.7}])
    saved_unusual = environment()
    LIBM.fesetenv(ctypes.c_void_p(-1))  # FE_DFL_ENV
    try:
        np.testing.assert_array_equal(faithful.current, tscsim.faithful(start="100", end="600", energy="1.1").current)
        reference = tscsim.simulate([{"E": 0.8, "nu": 1e8, "Nt": 1e13, "kinetics": "general", "b": 1.7}])
        np.testing.assert_array_equal(simulated.current, reference.current)
    finally:
        LIBM.fesetenv(saved_unusual)


def test_on_report_runs_in_the_callers_environment(caller_environment):
    expected = longdouble_sums()
    seen = []
    with pytest.raises(tscsim.ZeroDivide):
        tscsim.faithful(start="-3", on_report=lambda: seen.append(longdouble_sums()))
    assert seen and all(sums == expected for sums in seen)


def test_the_gil_is_free_while_the_engine_computes():
    started = threading.Event()
    done = threading.Event()

    def compute():
        started.set()
        tscsim.faithful(end="2000000")
        done.set()

    worker = threading.Thread(target=compute)
    worker.start()
    started.wait()
    loops = 0
    while not done.is_set():
        loops += 1
    worker.join()
    # Holding the GIL, the call would let this loop run at most a few
    # switch intervals' worth; free, it runs all along.
    assert loops > 100000

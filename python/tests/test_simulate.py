# SPDX-License-Identifier: MIT
"""simulate against `tscsim-cli simulate`, and its traps read by the same
rules with the same messages."""

import math

import numpy as np
import pytest

import tscsim
from conftest import table

THREE_TRAPS = [
    {"E": 0.8, "nu": 1e8, "Nt": 1e13},
    {"E": 1.0, "nu": 1e10, "Nt": 1e12, "kinetics": "general", "b": 1.5, "N": 2e12},
    {"E": 1.2, "nu": 1e12, "Nt": 5e12, "kinetics": "otor", "R": 0.5, "N": 1e13},
]


def trap_text(trap):
    return ",".join(f"{key}={value!r}" if not isinstance(value, str) else f"{key}={value}"
                    for key, value in trap.items())


def cli_trap_arguments(traps):
    arguments = []
    for trap in traps:
        arguments += ["--trap", trap_text(trap)]
    return arguments


@pytest.mark.parametrize(
    "grid",
    [{}, {"start": 250, "end": 480.5, "step": 0.5, "rate": 0.3, "area": 0.25}],
    ids=["defaults", "own grid"],
)
def test_three_traps_as_the_command_line(cli, grid):
    arguments = ["simulate", "--no-header", *cli_trap_arguments(THREE_TRAPS)]
    for key, value in grid.items():
        arguments += ["--" + key, repr(value)]
    stdout, stderr, status = cli(*arguments)
    assert (status, stderr) == (0, "")
    expected = np.array([[float(field) for field in row] for row in table(stdout)])

    result = tscsim.simulate(THREE_TRAPS, **grid)
    assert result.components.shape == (len(expected), 3)
    np.testing.assert_array_equal(result.temperature, expected[:, 0])
    np.testing.assert_array_equal(result.current, expected[:, 1])
    np.testing.assert_array_equal(result.components, expected[:, 2:])


@pytest.mark.parametrize(
    "trap",
    [
        {"E": 0.9, "nu": 1e9, "Nt": 1e12, "dist": "gauss", "sigma": 0.05},
        {"E": 0.9, "nu": 1e9, "Nt": 1e12, "N": 3e12, "kinetics": "general", "b": 2, "dist": "exp", "width": 0.02},
    ],
    ids=trap_text,
)
def test_spread_depths_are_the_command_lines(cli, trap):
    stdout, _, _ = cli("simulate", "--no-header", "--end", "350", "--step", "0.5", "--trap", trap_text(trap))
    expected = np.array([[float(field) for field in row] for row in table(stdout)])
    result = tscsim.simulate([trap], end=350, step=0.5)
    np.testing.assert_array_equal(result.current, expected[:, 1])


def test_one_trap_has_one_column(cli):
    trap = {"E": 0.9, "nu": 1e9, "Nt": 1e12, "kinetics": "mixed", "alpha": 0.3}
    stdout, _, _ = cli("simulate", "--no-header", "--trap", trap_text(trap))
    expected = np.array([[float(field) for field in row] for row in table(stdout)])
    result = tscsim.simulate([trap])
    np.testing.assert_array_equal(result.current, expected[:, 1])
    np.testing.assert_array_equal(result.components[:, 0], expected[:, 1])


# Traps the command line refuses; the module refuses the same dicts with the
# same reason. Numbers are ints where the text shows them, so both write
# them alike.
BAD_TRAPS = [
    {"nu": 1e8, "Nt": 1e13},
    {"E": -1, "nu": 1e8, "Nt": 1e13},
    {"E": 0.8, "nu": 0, "Nt": 1e13},
    {"E": 0.8, "nu": 1e8, "Nt": -5},
    {"E": "abc", "nu": 1e8, "Nt": 1e13},
    {"E": math.nan, "nu": 1e8, "Nt": 1e13},
    {"E": math.inf, "nu": 1e8, "Nt": 1e13},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "kinetics": "third"},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "kinetics": "general", "b": -1},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "kinetics": "general"},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "kinetics": "mixed", "alpha": 1},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "kinetics": "otor", "R": -1},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "kinetics": "second", "N": 10},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "b": 2},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "kinetics": "mixed", "alpha": 0.5, "N": 2e13},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "depth": 3},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "dist": "box", "sigma": 0.1},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "dist": "gauss", "sigma": 11},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "dist": "exp"},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "sigma": 0.1},
    {"E": 0.8, "nu": 1e8, "Nt": 1e13, "kinetics": "second", "dist": "gauss", "sigma": 0.1},
]


@pytest.mark.parametrize("bad", BAD_TRAPS, ids=[trap_text(t) for t in BAD_TRAPS])
def test_bad_traps_say_what_the_command_line_says(cli, bad):
    good = THREE_TRAPS[0]
    _, stderr, status = cli("simulate", *cli_trap_arguments([good, bad]))
    assert status == 2
    reason = stderr.splitlines()[0].removeprefix("tscsim-cli simulate: ")
    assert reason.startswith("trap 2: ")
    with pytest.raises(ValueError) as raised:
        tscsim.simulate([good, bad])
    assert str(raised.value) == reason


@pytest.mark.parametrize(
    "arguments, error, message",
    [
        ({"traps": []}, ValueError, "at least one trap"),
        ({"traps": THREE_TRAPS[0]}, TypeError, "list of dicts"),
        ({"traps": [[0.8, 1e8, 1e13]]}, TypeError, "trap 1: must be a dict"),
        ({"traps": [{"E": 0.8, "nu": 1e8, "Nt": 1e13, 1: 2}]}, ValueError, "trap 1: unknown key 1"),
        ({"traps": [{"E": True, "nu": 1e8, "Nt": 1e13}]}, ValueError, "trap 1: E is not a number"),
        ({"start": 0}, ValueError, "start must be above 0 K"),
        ({"start": math.nan}, ValueError, "start must be above 0 K, not nan"),
        ({"end": 100}, ValueError, "end must be at least the start"),
        ({"end": math.inf}, ValueError, "end must be at least the start"),
        ({"step": -0.1}, ValueError, "step must be above 0 K"),
        ({"step": 1e-300}, ValueError, "more than 10^15 rows"),
        ({"step": 1e-12}, MemoryError, "rows would need"),
        ({"rate": 0}, ValueError, "rate must be above 0 K/s"),
        ({"area": math.inf}, ValueError, "area must be above 0 cm2"),
        ({"rate": "0.1"}, TypeError, None),
        ({"threads": 0}, ValueError, "threads must be 1 or more, not 0"),
        ({"threads": -3}, ValueError, "threads must be 1 or more, not -3"),
        ({"threads": 2.0}, TypeError, "threads must be a whole number or None"),
        ({"threads": True}, TypeError, "threads must be a whole number or None"),
        ({"threads": 1025}, ValueError, "threads must be at most 1024, not 1025"),
        ({"threads": 10**20}, ValueError, "threads must be at most 1024, not 100000000000000000000"),
    ],
)
def test_bad_arguments(arguments, error, message):
    arguments = {"traps": THREE_TRAPS[:1], **arguments}
    with pytest.raises(error) as raised:
        tscsim.simulate(**arguments)
    if message:
        assert message in str(raised.value)


# Rows in blocks across threads: one row and a block's worth or less with a
# spread depth's dearer rows and a dipole's; then 70,000 rows, nine blocks
# that four threads share, without the spread to keep it quick.
@pytest.mark.parametrize("rows", [1, 1025, 5000, 70000])
def test_any_thread_count_gives_the_same_bits(rows):
    spread = [{"E": 1.0, "nu": 1e10, "Nt": 1e12, "dist": "gauss", "sigma": 0.05}] if rows <= 5000 else []
    traps = THREE_TRAPS + spread
    dipoles = [{"E": 0.9, "tau0": 1e-12, "P0": 3e-9}]
    for given in ({}, {"dipoles": dipoles}):
        step = 300 / rows
        one = tscsim.simulate(traps, start=200, end=200 + step * (rows - 1), step=step, threads=1, **given)
        assert one.current.shape == (rows,)
        for threads in (2, 3, 7, None, np.int64(4)):
            shared = tscsim.simulate(traps, start=200, end=200 + step * (rows - 1), step=step, threads=threads,
                                     **given)
            for name in ("temperature", "current", "components"):
                assert getattr(shared, name).tobytes() == getattr(one, name).tobytes(), (name, threads)

# SPDX-License-Identifier: MIT
"""faithful against `tscsim-cli --precise`: the same rows to the bit, the
same reports, the same fault with the same message and the rows before it."""

import os

import numpy as np
import pytest

import tscsim
from conftest import table

FAULTS = {
    "0 による浮動小数点数除算.": tscsim.ZeroDivide,
    "浮動小数点数のオーバーフロー.": tscsim.Overflow,
    "不正な浮動小数点数演算命令.": tscsim.InvalidOp,
}

# Each case: faithful's texts, and the same as the command line's options.
CASES = {
    "defaults": {},
    "comma as the decimal separator": {"decimal": ",", "energy": "0,8", "rate": "2,5"},
    "a wide span": {"start": "77.9", "end": "650", "energy": "1.1", "frequency": "1e12"},
    "report storm": {"energy": "-100", "end": "204"},
    "storm, rows, then a fault at 0 K": {"start": "-3"},
    "zero rate": {"rate": "0"},
    "density beyond a double": {"density": "1e400"},
    "zero rate and frequency": {"rate": "0", "frequency": "0"},
    "zero energy at 0 K": {"start": "-2", "energy": "0"},
    "not a number": {"energy": "abc", "frequency": "def"},
    "the default energy under a comma": {"decimal": ",", "end": "200"},
}


def cli_arguments(texts):
    arguments = ["--no-header", "--precise"]
    for key, text in texts.items():
        arguments += ["--" + key, text]
    return arguments


def cli_rows(stdout):
    rows = table(stdout)
    temperature = np.array([int(r[0]) for r in rows], dtype=np.int32)
    current = np.array([float(r[1]) for r in rows], dtype=np.float64)
    peak = np.array([float(r[2]) for r in rows], dtype=np.float64)
    return temperature, current, peak


def assert_same_rows(result, stdout):
    temperature, current, peak = cli_rows(stdout)
    assert result.temperature.dtype == np.int32
    np.testing.assert_array_equal(result.temperature, temperature)
    # Bit patterns: +0 and -0 differ, a NaN equals itself.
    np.testing.assert_array_equal(result.current.view(np.uint64), current.view(np.uint64))
    np.testing.assert_array_equal(result.peak.view(np.uint64), peak.view(np.uint64))


def run_both(cli, texts, **extra):
    stdout, stderr, status = cli(*cli_arguments(texts))
    lines = stderr.splitlines()
    reports = sum(line == "exp: OVERFLOW error" for line in lines)
    failure = [line for line in lines if line != "exp: OVERFLOW error"]
    try:
        return tscsim.faithful(**texts, **extra), None, stdout, reports, failure, status
    except tscsim.Error as error:
        return None, error, stdout, reports, failure, status


@pytest.mark.parametrize("texts", CASES.values(), ids=CASES.keys())
def test_as_the_command_line(cli, texts):
    result, error, stdout, reports, failure, status = run_both(cli, texts)
    if error is None:
        assert (status, failure) == (0, [])
        assert_same_rows(result, stdout)
        assert result.reports == reports
    else:
        assert status == 1 and len(failure) == 1
        assert str(error) == failure[0]
        assert type(error) is FAULTS.get(failure[0], tscsim.ConvertError)
        assert_same_rows(error.partial, stdout)
        assert error.partial.reports == reports


def test_defaults_are_the_command_lines_defaults(cli):
    stdout, _, _ = cli("--no-header", "--precise")
    assert_same_rows(tscsim.faithful(), stdout)
    assert len(tscsim.faithful().temperature) == 201


@pytest.mark.parametrize("texts", [CASES["report storm"], CASES["storm, rows, then a fault at 0 K"]])
def test_on_report_takes_every_report(texts):
    try:
        expected = tscsim.faithful(**texts).reports
    except tscsim.Error as error:
        expected = error.partial.reports
    calls = []
    try:
        result = tscsim.faithful(**texts, on_report=lambda: calls.append(1))
        assert result.reports == 0
    except tscsim.Error as error:
        assert error.partial.reports == 0
    assert len(calls) == expected > 0


def test_an_exception_in_on_report_ends_the_call():
    def refuse():
        raise KeyError("enough")

    with pytest.raises(KeyError, match="enough"):
        tscsim.faithful(start="-3", on_report=refuse)


@pytest.mark.skipif(os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE") > 80 << 30,
                    reason="half of this machine's memory holds the rows")
def test_a_range_beyond_memory_is_refused_before_computing():
    # 2e9 rows of 20 bytes: 37 GiB.
    with pytest.raises(MemoryError, match="2000000000 rows would need 37 GiB"):
        tscsim.faithful(start="0", end="1999999999")


def test_the_fault_classes():
    for name in ("ConvertError", "ZeroDivide", "Overflow", "InvalidOp"):
        assert issubclass(getattr(tscsim, name), tscsim.Error)
    assert issubclass(tscsim.Error, Exception)
    assert tscsim.Error.partial is None


@pytest.mark.parametrize(
    "arguments, error",
    [
        ({"decimal": ""}, ValueError),
        ({"decimal": ".."}, ValueError),
        ({"decimal": "e"}, ValueError),
        ({"decimal": "-"}, ValueError),
        ({"decimal": "、"}, ValueError),
        ({"start": 200}, TypeError),
        ({"energy": None}, TypeError),
        ({"on_report": 5}, TypeError),
    ],
)
def test_bad_arguments(arguments, error):
    with pytest.raises(error):
        tscsim.faithful(**arguments)


def test_version_is_the_command_lines(cli):
    assert cli("--version") == (f"tscsim-cli {tscsim.__version__}\n", "", 0)

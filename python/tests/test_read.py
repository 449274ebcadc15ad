# SPDX-License-Identifier: MIT
"""tscsim.read: the records of a luminescence reader's file, over BIN/BINX
files the tests' own writer makes (write_record_files), against the command
line's listing of the same files and the curve as its text file holds it."""

import os
import subprocess

import numpy as np
import pytest

import tscsim
from conftest import table


@pytest.fixture(name="folder", scope="module")
def fixture_folder(tmp_path_factory):
    writer = os.environ.get("TSCSIM_WRITE_RECORDS")
    if not writer:
        pytest.fail("TSCSIM_WRITE_RECORDS must name write_record_files (ctest sets it)")
    folder = tmp_path_factory.mktemp("records")
    subprocess.run([writer, "fixtures", str(folder)], check=True)
    return folder


def test_fields_as_records_lists_them(cli, folder):
    path = str(folder / "four.binx")
    stdout, stderr, status = cli("records", path)
    assert (status, stderr) == (0, "")
    header, *rows = table(stdout)
    records = tscsim.read(path)
    assert len(records) == len(rows) == 4
    for record, row in zip(records, rows):
        listed = dict(zip(header, row))
        assert (str(record.index), record.type, str(record.position), str(record.run), str(record.set)) == (
            listed["index"], listed["type"], listed["position"], listed["run"], listed["set"])
        assert record.sample == listed["sample"]
        assert record.signal.dtype == np.float64 and record.signal.shape == (int(listed["points"]),)
        if record.type == "TL":
            assert record.temperature.shape == record.signal.shape
            # The listing's shortest texts read back to the same doubles.
            assert (record.temperature[0], record.temperature[-1], record.heating_rate) == (
                float(listed["T_first_K"]), float(listed["T_last_K"]), float(listed["rate_K_per_s"]))
        else:
            assert record.temperature.shape == (0,) and record.heating_rate is None
        assert record.metadata["POSITION"] == str(record.position)
        assert all(isinstance(k, str) and isinstance(v, str) for k, v in record.metadata.items())


def test_curve_as_its_text_file(folder):
    # record2.tsv holds four.binx's record 2 in °C and counts.
    record = tscsim.read(folder / "four.binx")[1]
    text = np.loadtxt(folder / "record2.tsv", skiprows=1)
    assert np.array_equal(record.temperature, text[:, 0] + 273.15)
    assert np.array_equal(record.signal, text[:, 1])


def test_fit_a_record(folder):
    # The writer's levels: E 1 and 1.25 eV, nu 1e12 and 1e13 /s.
    r = tscsim.read(os.fsencode(folder / "four.binx"))[1]
    result = tscsim.fit(r.temperature, r.signal, rate=r.heating_rate, peaks=2, signal="counts")
    assert result.converged
    assert [round(peak["E"], 3) for peak in result.peaks] == [1.0, 1.25]
    assert [round(np.log10(peak["nu"]), 2) for peak in result.peaks] == [12.0, 13.0]


def test_no_rate_is_none(folder):
    assert tscsim.read(str(folder / "no-rate.binx"))[0].heating_rate is None


@pytest.mark.parametrize("name, error, message", [
    ("record2.tsv", ValueError, "'{}' is a text curve, not a reader's file"),
    ("cut.binx", ValueError, "'{}': record 3, byte 3000: the file ends within the header"),
    ("missing.binx", FileNotFoundError, "No such file or directory: '{}'"),
    ("fifo", OSError, "cannot read '{}': not a regular file"),
    (".", IsADirectoryError, "Is a directory: '{}'"),
    ("empty.binx", ValueError, "'{}' is an empty file"),
    ("four.binx\0zz", ValueError, "embedded null byte"),
])
def test_errors(folder, name, error, message):
    cut = folder / "cut.binx"
    if not cut.exists():
        cut.write_bytes((folder / "four.binx").read_bytes()[:3000])
        os.mkfifo(folder / "fifo")
        (folder / "empty.binx").write_bytes(b"")
    path = str(folder / name)
    with pytest.raises(error) as raised:
        tscsim.read(path)
    assert message.format(path) in str(raised.value)

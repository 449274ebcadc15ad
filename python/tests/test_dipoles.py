# SPDX-License-Identifier: MIT
"""Dipoles in simulate as `tscsim-cli simulate --dipole`, their values
refused with the command line's reasons, and analyze's Bucci-Fieschi
columns reading back the E and tau0 simulated."""

import math
import re

import numpy as np
import pytest

import tscsim
from conftest import table

DIPOLE = {"E": 0.8, "tau0": 1e-12, "P0": 3e-9}
TRAP = {"E": 0.9, "nu": 1e12, "Nt": 1e10}


def test_dipole_and_trap_as_the_command_line(cli):
    stdout, stderr, status = cli("simulate", "--no-header", "--end", "350", "--trap", "E=0.9,nu=1e12,Nt=1e10",
                                 "--dipole", "E=0.8,tau0=1e-12,P0=3e-9,sigma=0.02")
    assert (status, stderr) == (0, "")
    expected = np.array([[float(field) for field in row] for row in table(stdout)])
    result = tscsim.simulate([TRAP], end=350, dipoles=[dict(DIPOLE, sigma=0.02)])
    assert result.components.shape == (len(expected), 2)
    np.testing.assert_array_equal(result.current, expected[:, 1])
    np.testing.assert_array_equal(result.components, expected[:, 2:])


@pytest.mark.parametrize("dipole, reason", [
    ({"E": 0.8, "tau0": 1e-12}, "dipole 1: P0 is required"),
    ({"E": 0.8, "tau0": 0, "P0": 1e-9}, "dipole 1: tau0 must be between"),
    ({"E": 0.8, "tau0": 1e-12, "P0": 1e-9, "sigma": 0.5}, "dipole 1: sigma must be from 0 to E/8"),
    ({"E": 0.8, "tau0": 1e-12, "P0": 1e-9, "nu": 1}, "dipole 1: unknown key nu"),
    ({"E": 0.8, "tau0": 1e-12, "P0": 1e-9, "Tp": 300}, "dipole 1: give P0 or the poling"),
])
def test_bad_dipoles_refused(dipole, reason):
    with pytest.raises(ValueError, match=reason):
        tscsim.simulate([], dipoles=[dipole])


def test_bucci_fieschi_reads_back_e_and_tau0():
    result = tscsim.simulate([], end=350, dipoles=[DIPOLE])
    peaks = tscsim.analyze(result.temperature, result.current, rate=0.1, bucci_fieschi=True)
    assert len(peaks) == 1
    assert peaks[0]["E_bucci_fieschi_eV"] == pytest.approx(0.8, rel=1e-5)
    assert math.log(peaks[0]["tau0_s"]) == pytest.approx(math.log(1e-12), abs=1e-3)
    assert "tau0_s" not in tscsim.analyze(result.temperature, result.current, rate=0.1)[0]


@pytest.mark.parametrize("bucci_fieschi", [(0.2, 0.8), (0.01, 0.3)])
def test_bucci_fieschi_range_as_the_command_line(cli, tmp_path, bucci_fieschi):
    result = tscsim.simulate([], end=350, dipoles=[DIPOLE])
    peak = tscsim.analyze(result.temperature, result.current, rate=0.1, bucci_fieschi=bucci_fieschi)[0]
    everything = tscsim.analyze(result.temperature, result.current, rate=0.1, bucci_fieschi=True)[0]
    assert peak["E_bucci_fieschi_eV"] == pytest.approx(0.8, abs=1e-5)
    assert peak["E_bucci_fieschi_eV"] != everything["E_bucci_fieschi_eV"]
    path = tmp_path / "tsdc.tsv"
    path.write_text(cli("simulate", "--dipole", "E=0.8,tau0=1e-12,P0=3e-9", "--end", "350")[0])
    stdout, _, status = cli("analyze", "--rate", "0.1", "--bucci-fieschi-range", "%g,%g" % bucci_fieschi, str(path))
    assert status == 0
    header, values = table(stdout)
    row = dict(zip(header, values))
    assert float(row["E_bucci_fieschi_eV"]) == peak["E_bucci_fieschi_eV"]
    assert float(row["tau0_s"]) == peak["tau0_s"]


@pytest.mark.parametrize("bucci_fieschi, message", [
    ((0.5, 0.2), "bucci_fieschi takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not 0.5,0.2"),
    ((0.0, 1.0), "not 0,1"),
    ((0.05, 1.5), "not 0.05,1.5"),
])
def test_bad_bucci_fieschi_ranges(bucci_fieschi, message):
    result = tscsim.simulate([], end=350, dipoles=[DIPOLE])
    with pytest.raises(ValueError, match=re.escape(message)):
        tscsim.analyze(result.temperature, result.current, rate=0.1, bucci_fieschi=bucci_fieschi)
    with pytest.raises(ValueError, match=re.escape(message)):
        tscsim.analyze_many([(result.temperature, result.current)], rate=0.1, bucci_fieschi=bucci_fieschi)
    with pytest.raises(TypeError, match="bucci_fieschi takes True, False or"):
        tscsim.analyze(result.temperature, result.current, bucci_fieschi=(0.1, 0.2, 0.3))


# SPDX-License-Identifier: MIT
"""Heating programs and the thermal lag in simulate and simulate_model:
the command line's rows bit for bit, and the refusals as ValueError."""

import pathlib
import tomllib

import numpy as np
import pytest

import tscsim
from conftest import table

EXAMPLE = pathlib.Path(__file__).resolve().parents[2] / "examples" / "two-traps.toml"
PROGRAM = "300:0.5:380,hold:120,380:2:460,460:-1:400"
TRAPS = [{"E": 1.0, "nu": 1e12, "Nt": 1e12}, {"E": 1.2, "nu": 1e12, "Nt": 5e11, "kinetics": "second"}]


@pytest.mark.parametrize("lag", [None, 4.0])
def test_simulate_rows_are_the_command_lines(cli, lag):
    arguments = ["simulate", "--heating", PROGRAM, "--step", "2"]
    for trap in TRAPS:
        arguments += ["--trap", ",".join(f"{k}={v}" for k, v in trap.items())]
    if lag is not None:
        arguments += ["--thermal-lag", str(lag)]
    out, err, status = cli(*arguments)
    assert (status, err) == (0, "")
    header, *rows = table(out)
    expected = np.array(rows, dtype=float)
    r = tscsim.simulate(TRAPS, step=2, heating=PROGRAM, thermal_lag=lag)
    columns = [r.time, r.temperature] + ([r.sample_temperature] if lag is not None else [])
    got = np.column_stack(columns + [r.current, r.components])
    assert header[0] == "time_s" and len(header) == got.shape[1]
    np.testing.assert_array_equal(got, expected)
    assert (r.sample_temperature is None) == (lag is None)


SPREAD = {"E": 1.0, "nu": 1e12, "Nt": 1e10, "dist": "gauss", "sigma": 0.05}
DIPOLE = {"E": 0.9, "tau0": 1e-12, "P0": 3e-9, "sigma": 0.03}


def test_spread_depths_and_dipoles_under_a_program_as_the_command_line(cli):
    out, err, status = cli("simulate", "--heating", PROGRAM, "--step", "2", "--thermal-lag", "3", "--trap",
                           "E=1.0,nu=1e12,Nt=1e10,dist=gauss,sigma=0.05", "--dipole",
                           "E=0.9,tau0=1e-12,P0=3e-9,sigma=0.03")
    assert (status, err) == (0, "")
    header, *rows = table(out)
    assert header[-2:] == ["trap1_A", "dipole1_A"]
    r = tscsim.simulate([SPREAD], step=2, heating=PROGRAM, thermal_lag=3, dipoles=[DIPOLE])
    got = np.column_stack([r.time, r.temperature, r.sample_temperature, r.current, r.components])
    np.testing.assert_array_equal(got, np.array(rows, dtype=float))


def test_a_program_of_one_ramp_is_the_ramp_for_spread_depths_and_dipoles():
    # The ramp's E2 form and the program's, depth by depth, by one quadrature.
    ramp = tscsim.simulate([SPREAD], start=300, end=460, step=2, rate=0.5, dipoles=[DIPOLE])
    program = tscsim.simulate([SPREAD], step=2, heating="300:0.5:460", dipoles=[DIPOLE])
    np.testing.assert_array_equal(program.temperature, ramp.temperature)
    np.testing.assert_allclose(program.components, ramp.components, rtol=1e-9, atol=1e-12 * ramp.current.max())


def test_simulate_without_heating_has_no_time():
    r = tscsim.simulate(TRAPS, start=300, end=310, step=1)
    assert r.time is None and r.sample_temperature is None


def test_simulate_model_rows_are_the_command_lines(cli, tmp_path):
    text = EXAMPLE.read_text()
    text = text.replace("start = 300   # K\n", 'program = "300:1:400,hold:30,400:2:560"\nlag = 2\n')
    text = text.replace("end = 560     # K\n", "").replace("rate = 1      # K/s\n", "")
    path = tmp_path / "program.toml"
    path.write_text(text)
    out, err, status = cli("simulate", "--model", str(path))
    assert (status, err) == (0, "")
    header, *rows = table(out)
    assert header[:3] == ["time_s", "heater_K", "sample_K"]  # as --heating's rows in time
    model = tomllib.loads(text)
    r = tscsim.simulate_model(model)
    got = np.column_stack([r.time, r.temperature, r.sample_temperature, r.tl, r.current, r.free_electrons, r.traps,
                           r.centres, r.neutrality_deviation])
    np.testing.assert_array_equal(got, np.array(rows, dtype=float))


@pytest.mark.parametrize("heating, fragment", [
    ("300:1:400,hold:0", "a hold must last above 0 s"),
    ("300:1:400,410:1:500", "starts at 410 K"),
    ("300:-1:400", "the rate must be above 0"),
    ("300:1", "START:RATE:END"),
    ("hold:5", "a hold needs a ramp before it"),
])
def test_bad_programs_are_value_errors(heating, fragment):
    with pytest.raises(ValueError, match=fragment):
        tscsim.simulate(TRAPS, heating=heating)
    with open(EXAMPLE, "rb") as file:
        model = tomllib.load(file)
    model["heating"] = {"program": heating, "step": 1}
    with pytest.raises(ValueError, match=fragment):
        tscsim.simulate_model(model)


def test_bad_lags_and_mixed_heating_are_value_errors():
    with pytest.raises(ValueError, match="thermal_lag must be 0 s or more"):
        tscsim.simulate(TRAPS, thermal_lag=-1)
    with pytest.raises(ValueError, match="not for heating"):
        tscsim.simulate(TRAPS, start=250, heating="300:1:400")
    with open(EXAMPLE, "rb") as file:
        model = tomllib.load(file)
    model["heating"]["lag"] = -1
    with pytest.raises(ValueError, match="lag must be 0 s or more"):
        tscsim.simulate_model(model)
    model["heating"] = {"program": "300:1:400", "rate": 1}
    with pytest.raises(ValueError, match="rate is not for a program"):
        tscsim.simulate_model(model)

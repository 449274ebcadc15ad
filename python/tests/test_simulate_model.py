# SPDX-License-Identifier: MIT
"""simulate_model against `tscsim-cli simulate --model` on the same model,
read here from the TOML file with Python's own tomllib, and its refusals."""

import copy
import pathlib
import re
import tomllib

import numpy as np
import pytest

import tscsim
from conftest import table

EXAMPLE = pathlib.Path(__file__).resolve().parents[2] / "examples" / "two-traps.toml"


def example():
    with EXAMPLE.open("rb") as file:
        return tomllib.load(file)


@pytest.mark.parametrize("form", ["full", "quasi-equilibrium"])
def test_rows_are_the_command_lines(cli, tmp_path, form):
    model = example()
    model["solver"]["form"] = form
    path = tmp_path / "model.toml"
    path.write_text(EXAMPLE.read_text().replace('form = "full"', f'form = "{form}"'))
    out, err, status = cli("simulate", "--model", str(path))
    assert (status, err) == (0, "")
    header, *rows = table(out)
    assert header[:5] == ["temperature_K", "time_s", "TL_cm-3_s-1", "current_A", "n_c_cm-3"]
    expected = np.array(rows, dtype=float)
    r = tscsim.simulate_model(model)
    got = np.column_stack([r.temperature, r.time, r.tl, r.current, r.free_electrons, r.traps, r.centres,
                           r.neutrality_deviation])
    assert got.shape == expected.shape
    np.testing.assert_array_equal(got[:, 1:], expected[:, 1:])  # bit for bit
    np.testing.assert_allclose(got[:, 0], expected[:, 0], rtol=1e-14)  # T0 + beta t against the grid's
    assert np.max(np.abs(r.neutrality_deviation)) < 1e-9  # the solver's error, in either form


def test_without_electrical_there_is_no_current():
    model = example()
    del model["electrical"]
    assert tscsim.simulate_model(model).current is None


def modified(change):
    model = example()
    change(model)
    return model


@pytest.mark.parametrize("model, error, message", [
    (modified(lambda m: m["trap"][1].update(E=-1.1)), ValueError, "trap 2: E must be above 0 eV, not -1.1"),
    (modified(lambda m: m["trap"][0].update(Q=1)), ValueError, "trap 1: unknown key Q"),
    (modified(lambda m: m["centre"][0].pop("Am")), ValueError, "centre 1: Am is missing"),
    (modified(lambda m: m["centre"][0].update(m0=3e9)), ValueError,
     "the centres must hold a hole for every trapped electron"),
    (modified(lambda m: m["heating"].update(rate="fast")), ValueError, "heating: rate must be a finite number"),
    (modified(lambda m: m["solver"].update(form="fast")), ValueError, "solver: form must be"),
    (modified(lambda m: m["solver"].update(rtol=1.0)), ValueError, "solver: rtol must be from 1e-15 to 0.01"),
    (modified(lambda m: m["solver"].update(rtol=1e-20)), ValueError,
     "solver: rtol must be from 1e-15 to 0.01, not 1e-20"),
    (modified(lambda m: (m["centre"][0].update(m0=5e9), m["solver"].update(form="quasi-equilibrium"))), ValueError,
     'solver: form "quasi-equilibrium" starts with no electrons in the band'),
    (modified(lambda m: ([t.update(A=0) for t in m["trap"]], m["centre"][0].update(Am=0),
                         m["solver"].update(form="quasi-equilibrium"))), ValueError,
     'solver: form "quasi-equilibrium" needs a level that captures free electrons'),
    (modified(lambda m: m["trap"][0].update(s=1e300)), ValueError, "trap 1: s must be between 1e-20 and 1e+30 1/s"),
    (modified(lambda m: m["heating"].update(rate=1e-300)), ValueError,
     "heating: rate must be between 1e-06 and 1e+06 K/s, not 1e-300"),
    (modified(lambda m: ([t.update(n0=0) for t in m["trap"]], m["centre"][0].update(m0=0))), ValueError,
     "there are no carriers: every n0 and m0 is 0"),
    (modified(lambda m: m.update(centre={"M": 1})), TypeError, "centre must be a list of dicts"),
    (modified(lambda m: m.update(extra={})), ValueError, "unknown table extra"),
    ([], TypeError, "model must be a dict"),
])
def test_refuses_a_bad_model_naming_its_table_and_key(model, error, message):
    with pytest.raises(error, match=re.escape(message)):
        tscsim.simulate_model(copy.deepcopy(model))

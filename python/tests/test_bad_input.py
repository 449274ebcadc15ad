# SPDX-License-Identifier: MIT
"""Bad input is a TypeError or a ValueError with a reason, never a crash;
arrays in any memory layout and real dtype are read as their values."""

import math

import numpy as np
import pytest

import tscsim

TEMPERATURE = np.arange(250.0, 471.0)
CURRENT = tscsim.simulate([{"E": 0.8, "nu": 1e9, "Nt": 1e12}], start=250, end=470, step=1).current


def with_nan(values, at=5):
    copy = np.array(values, dtype=float)
    copy[at] = math.nan
    return copy


ANALYZE = [
    ({"temperature": TEMPERATURE.astype(complex)}, TypeError, "real numbers"),
    ({"temperature": TEMPERATURE > 300}, TypeError, "real numbers"),
    ({"current": [str(c) for c in CURRENT]}, TypeError, "real numbers"),
    ({"current": np.array([None] * len(CURRENT))}, TypeError, "real numbers"),
    ({"current": None}, TypeError, "real numbers"),
    ({"temperature": np.vstack([TEMPERATURE, TEMPERATURE])}, ValueError, "one-dimensional"),
    ({"temperature": np.float64(300)}, ValueError, "one-dimensional"),
    ({"current": CURRENT[:-1]}, ValueError, None),
    ({"current": with_nan(CURRENT)}, ValueError, None),
    ({"temperature": with_nan(TEMPERATURE)}, ValueError, None),
    ({"current": np.where(CURRENT > 0, np.inf, 0)}, ValueError, None),
    ({"temperature": [], "current": []}, ValueError, None),
    ({"temperature": TEMPERATURE[:5], "current": CURRENT[:5]}, ValueError, None),
    ({"temperature": TEMPERATURE[::-1]}, ValueError, None),
    ({"rate": 0}, ValueError, "rate must be above 0 K/s"),
    ({"rate": math.nan}, ValueError, "rate must be above 0 K/s, not nan"),
    ({"rate": "0.1"}, TypeError, "rate must be a number"),
    ({"background": "cubic"}, ValueError, "background takes none, linear or exponential"),
    ({"smooth": -1}, ValueError, "smooth must be above 0 K"),
    ({"min_height": 1}, ValueError, "min_height"),
    ({"prominence": 0}, ValueError, "prominence takes a fraction"),
    ({"prominence": "0.5"}, TypeError, None),
    ({"area": 0}, ValueError, "area must be above 0 cm2"),
    ({"initial_rise": (0.01, 1.5)}, ValueError, "initial_rise takes fractions"),
    ({"initial_rise": (0.01,)}, TypeError, None),
    ({"initial_rise": 0.1}, TypeError, None),
]


@pytest.mark.parametrize("change, error, reason", ANALYZE)
def test_analyze_refuses(change, error, reason):
    arguments = {"temperature": TEMPERATURE, "current": CURRENT, **change}
    with pytest.raises(error) as raised:
        tscsim.analyze(**arguments)
    if reason:
        assert reason in str(raised.value)


def curve(**change):
    return (change.get("temperature", TEMPERATURE), change.get("current", CURRENT), change.get("rate", 0.1))


FIT = [
    ({"data": curve()}, TypeError, "data[0] must be a (temperature, current, rate) tuple"),
    ({"data": "curve"}, TypeError, "data must be a list"),
    ({"data": []}, ValueError, "at least one"),
    ({"data": [curve()[:2]]}, TypeError, "data[0] must be"),
    ({"data": [curve(), curve(rate=-0.1)]}, ValueError, "data[1]: rate must be above 0 K/s"),
    ({"data": [curve(rate=None)]}, TypeError, "data[0]: rate must be a number"),
    ({"data": [curve(), curve(current=with_nan(CURRENT))]}, ValueError,
     "data[1]: index 5: the current 'nan' is not a finite number"),
    ({"data": [curve(current=CURRENT.astype(complex))]}, TypeError, "data[0]: current must hold real numbers"),
    ({"data": [curve(temperature=[], current=[])]}, ValueError, None),
    ({"peaks": 0}, ValueError, "peaks takes a whole number from 1 to 20"),
    ({"peaks": 1.5}, TypeError, None),
    ({"peaks": True}, TypeError, "peaks must be a whole number, (MIN, MAX) or \"auto\""),
    ({"peaks": "all"}, ValueError, "peaks takes a whole number, (MIN, MAX) or \"auto\", not 'all'"),
    ({"peaks": (3, 1)}, ValueError, "peaks takes MIN-MAX with 1 <= MIN <= MAX <= 20, not 3-1"),
    ({"peaks": (1, 2, 3)}, TypeError, "peaks as (MIN, MAX) must hold two whole numbers"),
    ({"peaks": (1, 2), "start": [{"E": 0.8, "nu": 1e9, "n0": 1e12}]}, ValueError,
     "start gives the number of peaks: peaks=N, not a range"),
    ({"peaks": "auto", "fix": {"E": 0.8}}, ValueError, "fix 'E': a value is held only in a fit of one number of peaks"),
    ({"starts": 0}, ValueError, "starts takes a whole number from 1 to 1000, not 0"),
    ({"kinetics": "third"}, ValueError, "kinetics takes first, second, general, mixed or otor"),
    ({"area": -1}, ValueError, "area must be above 0 cm2"),
    ({"background": "quadratic"}, ValueError, "background takes none, linear or exponential"),
    ({"max_iterations": 0}, ValueError, "max_iterations"),
    ({"smooth": 0}, ValueError, "smooth must be above 0 K"),
    ({"start": [{"E": 0.8, "nu": 1e9, "n0": 1e12}] * 2}, ValueError, "start has 2 dicts for 1 peaks"),
    ({"start": [{"E": 0.8, "nu": 1e9}]}, ValueError, "start of peak 1: n0 is required"),
    ({"start": [{"E": 0.8, "nu": -1e9, "n0": 1e12}]}, ValueError, "nu must be above 0"),
    ({"start": [{"E": 50, "nu": 1e9, "n0": 1e12}]}, ValueError, None),
    ({"start": [{"E": 0.8, "nu": 1e9, "n0": 1e12}], "kinetics": "general"}, ValueError, "b is required"),
    ({"start": [(0.8, 1e9, 1e12)]}, TypeError, "must be a dict"),
    ({"fix": {"b": 2}}, ValueError, "the key is E, nu, n0"),
    ({"fix": {(2, "E"): 0.8}}, ValueError, "the peak is a number from 1 to 1"),
    ({"fix": {"E": "0.8"}}, ValueError, "the value is not a number"),
    ({"fix": [("E", 0.8)]}, TypeError, "fix must be a dict"),
    ({"fix": {"E": 0.8, (1, "E"): 0.7}}, ValueError, "fixed twice"),
    ({"free": "N", "kinetics": "second"}, TypeError, "free must be a list such as ['N']"),
    ({"free": ["n0"], "kinetics": "second"}, ValueError, "free takes ['N'], not ['n0']"),
    ({"data": [curve(temperature=TEMPERATURE[:3], current=CURRENT[:3])],
      "start": [{"E": 0.8, "nu": 1e9, "n0": 1e12}]}, ValueError, "data[0]: only 3 points: at least 10 are needed"),
    ({"data": [curve(temperature=TEMPERATURE[:10], current=CURRENT[:10])], "peaks": 4,
      "start": [{"E": 0.8, "nu": 1e9, "n0": 1e12}] * 4}, ValueError, "10 points are too few for 12 free parameters"),
]


@pytest.mark.parametrize("change, error, reason", FIT)
def test_fit_refuses(change, error, reason):
    arguments = {"data": [curve()], "peaks": 1, **change}
    with pytest.raises(error) as raised:
        tscsim.fit(**arguments)
    if reason:
        assert reason in str(raised.value)


@pytest.mark.parametrize(
    "layout",
    [
        lambda a: np.repeat(a, 2)[::2],  # a strided view
        lambda a: np.asfortranarray(np.vstack([a, a]))[0],  # a row of a Fortran-ordered array
        lambda a: a.astype(">f8"),  # big-endian
        lambda a: list(a),
        lambda a: tuple(float(x) for x in a),
    ],
    ids=["strided", "fortran row", "big-endian", "list", "tuple"],
)
def test_any_layout_reads_the_same_values(layout):
    expected = tscsim.analyze(TEMPERATURE, CURRENT, 0.1)
    assert tscsim.analyze(layout(TEMPERATURE), layout(CURRENT), 0.1) == expected
    fitted = tscsim.fit([(layout(TEMPERATURE), layout(CURRENT), 0.1)], 1)
    reference = tscsim.fit([(TEMPERATURE, CURRENT, 0.1)], 1)
    assert fitted.peaks == reference.peaks


def test_the_views_above_are_not_contiguous():
    assert not np.repeat(TEMPERATURE, 2)[::2].flags.c_contiguous
    assert not np.asfortranarray(np.vstack([TEMPERATURE, TEMPERATURE]))[0].flags.c_contiguous


def test_integer_temperatures_are_their_values():
    as_integers = TEMPERATURE.astype(np.int32)
    assert tscsim.analyze(as_integers, CURRENT, 0.1) == tscsim.analyze(TEMPERATURE, CURRENT, 0.1)

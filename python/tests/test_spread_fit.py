# SPDX-License-Identifier: MIT
"""fit with distribution: a spread depth's width recovered from a curve
simulated with it, held where fix holds it, and named in the report."""

import re

import numpy as np
import pytest

import tscsim

TRUTH = {"E": 1.0, "nu": 1e12, "Nt": 1e10}


def noisy_spread_curve(dist, width_key, width):
    """A first-order level with its depth spread, simulate's adaptive
    quadrature, 0.5 % seeded noise."""
    curve = tscsim.simulate([{**TRUTH, "dist": dist, width_key: width}], start=300, end=500, step=1, rate=0.5)
    noise = 1 + 0.005 * np.random.default_rng(11).standard_normal(curve.current.size)
    return curve.temperature, curve.current * noise


@pytest.mark.parametrize("dist, key, width", [("gauss", "sigma", 0.05), ("exp", "width", 0.04)])
def test_the_width_is_recovered_and_held(dist, key, width):
    temperature, current = noisy_spread_curve(dist, key, width)
    result = tscsim.fit(temperature, current, rate=0.5, peaks=1, distribution=dist)
    (peak,) = result.peaks
    assert result.converged, result.reason
    assert abs(peak[key] - width) < 4 * peak[key + "_sd"] < 0.01
    assert result.parameter_names == ["E_1", "log10_nu_1", "log10_n0_1", f"{key}_1"]
    assert re.search(rf"^    {key}_1: +{peak[key]:.7g} \+/- ", result.fit_report(), re.MULTILINE)

    held = tscsim.fit(temperature, current, rate=0.5, peaks=1, distribution=dist, fix={key: width},
                      start=result.peaks)
    assert held.peaks[0][key] == width
    assert f"{key}_1" not in held.parameter_names
    assert re.search(rf"^    {key}_1: +{width} \(fixed\)$", held.fit_report(), re.MULTILINE)

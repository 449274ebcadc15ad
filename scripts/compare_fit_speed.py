#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Times tscsim.fit against scipy.optimize.least_squares on the same problem:
two first-order peaks, 1000 points, 1 % seeded noise, the same rough start,
the same bounds and tolerances 1e-10. scipy fits the closed form
I = q n0 s exp(-E/kT) exp(-(s/beta) F(T)), F by the exponential integral E2,
with its default derivatives (forward differences). Prints each one's time
(the median of the runs), their fitted energies and the ratio.

Usage: /usr/bin/python3 scripts/compare_fit_speed.py [--module DIR] [--runs N]
DIR holds the module tscsim (default: build/python of this tree).
Timing, not a test: it is not part of ctest.
"""

import argparse
import os
import statistics
import sys
import time

import numpy as np
from scipy.optimize import least_squares
from scipy.special import expn

CHARGE = 1.602176634e-19  # C
BOLTZMANN = 8.617333262e-5  # eV/K
START_T = 250.0  # K
RATE = 0.1  # K/s
TRUE_PEAKS = [(0.70, 9.0, 12.0), (1.05, 12.0, np.log10(3e12))]  # E, log10 s, log10 n0
ROUGH_START = [(0.77, 10.0, np.log10(2e12)), (1.155, 13.0, np.log10(6e12))]
LOWER = [0.05, 0.0, -10.0]
UPPER = [5.0, 25.0, 40.0]
TOLERANCE = 1e-10


def first_order(temperature, energy, log10_s, log10_n0):
    """The closed form of one first-order peak, A for 1 cm2."""
    s = 10.0**log10_s
    a = energy / BOLTZMANN
    x = a / temperature
    x0 = a / START_T
    integral = a * (expn(2, x) / x - expn(2, x0) / x0)
    return CHARGE * 10.0**log10_n0 * s * np.exp(-x) * np.exp(-s / RATE * integral)


def model(temperature, flat):
    return sum(first_order(temperature, *flat[3 * k : 3 * k + 3]) for k in range(len(flat) // 3))


def curve():
    temperature = START_T + 0.22 * np.arange(1000)
    clean = model(temperature, np.ravel(TRUE_PEAKS))
    noise = np.random.default_rng(42).standard_normal(temperature.size)
    return temperature, clean * (1 + 0.01 * noise)


def fit_scipy(temperature, current):
    scale = np.max(np.abs(current))
    start = np.ravel(ROUGH_START)
    bounds = (np.tile(LOWER, 2), np.tile(UPPER, 2))

    def residuals(flat):
        return (current - model(temperature, flat)) / scale

    result = least_squares(
        residuals, start, bounds=bounds, method="trf", ftol=TOLERANCE, xtol=TOLERANCE, gtol=TOLERANCE
    )
    return [result.x[0], result.x[3]]


def fit_tscsim(tscsim, temperature, current):
    start = [{"E": e, "nu": 10.0**s, "n0": 10.0**n} for e, s, n in ROUGH_START]
    result = tscsim.fit([(temperature, current, RATE)], 2, start=start)
    return [peak["E"] for peak in result.peaks]


def median_time(function, runs):
    times = []
    value = None
    for _ in range(runs):
        begin = time.perf_counter()
        value = function()
        times.append(time.perf_counter() - begin)
    return statistics.median(times), value


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", default=os.path.join(here, "..", "build", "python"))
    parser.add_argument("--runs", type=int, default=30)
    arguments = parser.parse_args()
    sys.path.insert(0, arguments.module)
    import tscsim  # noqa: E402 (from the directory given)

    temperature, current = curve()
    # One run each first, so that neither pays for loading or warming up.
    fit_scipy(temperature, current)
    fit_tscsim(tscsim, temperature, current)
    scipy_time, scipy_energies = median_time(lambda: fit_scipy(temperature, current), arguments.runs)
    tscsim_time, tscsim_energies = median_time(lambda: fit_tscsim(tscsim, temperature, current), arguments.runs)
    print(f"scipy least_squares: {scipy_time * 1e3:.2f} ms, E = {scipy_energies[0]:.6f}, {scipy_energies[1]:.6f} eV")
    print(f"tscsim.fit:          {tscsim_time * 1e3:.2f} ms, E = {tscsim_energies[0]:.6f}, {tscsim_energies[1]:.6f} eV")
    print(f"ratio scipy / tscsim: {scipy_time / tscsim_time:.2f}")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Times tscsim.simulate in-process against numpy and scipy on the same curves:
one first-order trap over 300,001 temperatures, and ten over 3,000,001.
numpy computes the closed form I = q n0 s exp(-E/kT) exp(-(s/beta) F(T)),
F by the exponential integral E2 (scipy.special.expn), vectorised over the
temperatures; for the ten traps scipy's LSODA and Radau also integrate
dn/dT = -(s/beta) n exp(-E/kT), rtol 1e-10, reporting at every temperature.
tscsim runs on one thread, on two, and on the default (the cores). Prints
each one's time (the median of the runs), whether tscsim's thread counts
give one thread's bits, the others' largest relative difference from tscsim
where the current is at least 1e-6 of its peak, and the ratios.

Usage: /usr/bin/python3 scripts/compare_numpy_speed.py [--module DIR] [--runs N] [--no-ode]
DIR holds the module tscsim (default: build/python of this tree).
Timing, not a test: it is not part of ctest.
"""

import argparse
import os
import statistics
import sys
import time

import numpy as np
from scipy.integrate import solve_ivp
from scipy.special import expn

CHARGE = 1.602176634e-19  # C
BOLTZMANN = 8.617333262e-5  # eV/K
START_T = 250.0  # K
END_T = 550.0  # K
RATE = 0.1  # K/s
ONE_TRAP = [(0.8, 1e9, 1e12)]  # E eV, s 1/s, n0 cm-2
TEN_TRAPS = [(0.7 + 0.05 * k, 1e9 * 2.0**k, 1e12) for k in range(10)]


def closed_form(temperature, traps):
    """The sum of the traps' first-order currents, A for 1 cm2."""
    total = np.zeros_like(temperature)
    for energy, s, n0 in traps:
        a = energy / BOLTZMANN
        x = a / temperature
        x0 = a / START_T
        integral = a * (expn(2, x) / x - expn(2, x0) / x0)
        total += CHARGE * n0 * s * np.exp(-x) * np.exp(-s / RATE * integral)
    return total


def integrated(temperature, traps, method):
    """The same currents from the rate equations of the filled fractions."""
    energies = np.array([t[0] for t in traps])
    frequencies = np.array([t[1] for t in traps])
    filled = np.array([t[2] for t in traps])

    def slope(t, fraction):
        return -(frequencies / RATE) * np.exp(-energies / (BOLTZMANN * t)) * fraction

    solution = solve_ivp(slope, (temperature[0], temperature[-1]), np.ones(len(traps)), method=method,
                         t_eval=temperature, rtol=1e-10, atol=1e-14)
    rates = frequencies[:, None] * np.exp(-energies[:, None] / (BOLTZMANN * temperature[None, :]))
    return CHARGE * np.sum(filled[:, None] * rates * solution.y, axis=0)


def run_tscsim(tscsim, temperature, traps, threads):
    step = (END_T - START_T) / (temperature.size - 1)
    listed = [{"E": e, "nu": s, "Nt": n0} for e, s, n0 in traps]
    return tscsim.simulate(listed, start=START_T, end=END_T, step=step, rate=RATE, threads=threads).current


def median_time(function, runs):
    function()  # once first, so that no run pays for loading or warming up
    times = []
    value = None
    for _ in range(runs):
        begin = time.perf_counter()
        value = function()
        times.append(time.perf_counter() - begin)
    return statistics.median(times), value


def largest_difference(current, reference):
    counted = reference >= 1e-6 * reference.max()
    return np.max(np.abs(current[counted] / reference[counted] - 1))


def compare(tscsim, title, rows, traps, runs, ode):
    temperature = START_T + (END_T - START_T) / (rows - 1) * np.arange(rows)
    print(f"{title}, {rows:,} temperatures:")
    timed = {}
    for threads, name in ((1, "1 thread"), (2, "2 threads"), (None, f"{os.cpu_count()} threads (default)")):
        timed[name] = median_time(lambda: run_tscsim(tscsim, temperature, traps, threads), runs)
    engine = timed["1 thread"][1]
    others = {"numpy closed form": median_time(lambda: closed_form(temperature, traps), runs)}
    if ode:
        for method in ("LSODA", "Radau"):
            begin = time.perf_counter()
            value = integrated(temperature, traps, method)
            others[f"scipy {method}"] = (time.perf_counter() - begin, value)
    for name, (seconds, value) in {**{f"tscsim {k}": v for k, v in timed.items()}, **others}.items():
        if name.startswith("tscsim"):
            same = "the same bits" if value.tobytes() == engine.tobytes() else "OTHER BITS"
            print(f"  {name:<30} {seconds * 1e3:10.1f} ms   {same} as one thread")
        else:
            print(f"  {name:<30} {seconds * 1e3:10.1f} ms   differs by {largest_difference(value, engine):.1e}")
    for other, (other_seconds, _) in others.items():
        ratios = ", ".join(f"{name} {other_seconds / seconds:.2f}" for name, (seconds, _) in timed.items())
        print(f"  {other} / tscsim: {ratios}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", default=os.path.join(here, "..", "build", "python"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--no-ode", action="store_true", help="leave out scipy's LSODA and Radau (seconds each)")
    arguments = parser.parse_args()
    sys.path.insert(0, arguments.module)
    import tscsim  # noqa: E402 (from the directory given)

    compare(tscsim, "One first-order trap", 300_001, ONE_TRAP, arguments.runs, False)
    compare(tscsim, "Ten first-order traps", 3_000_001, TEN_TRAPS, arguments.runs, not arguments.no_ode)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""--summary of tscsim-cli against the same quantities computed here, in a
different way, from the rows that --precise prints."""

import math
import os
import statistics
import subprocess
import sys
import tempfile
import unittest

CLI = os.environ["TSCSIM_CLI"]
BOLTZMANN_EV = 8.617333262e-5   # CODATA 2018
CHARGE = 1.602e-19              # the model's elementary charge
DEFAULTS = {"start": 200.0, "end": 400.0, "rate": 2.0, "density": 1e13, "divisions": 50.0, "area": 1.0}


def run(*arguments):
    return subprocess.run([CLI, *arguments], capture_output=True, text=True)


def read_summary(text):
    table = {}
    for line in text.splitlines():
        key, value, unit = line.split("\t")
        table[key] = (value, unit)
    return table


def chen_energies(tm, low, high):
    """Chen's omega energy and the spread of his tau, delta and omega ones,
    E = c k Tm^2 / width - b 2 k Tm, with c and b linear in mu_g (Chen and
    McKeever 1997, table 5.1)."""
    if not (low < tm < high):
        return math.nan, math.nan
    shift = (high - tm) / (high - low) - 0.42
    kt = BOLTZMANN_EV * tm
    tau = (1.51 + 3.0 * shift) * kt * tm / (tm - low) - (1.58 + 4.2 * shift) * 2 * kt
    delta = (0.976 + 7.3 * shift) * kt * tm / (high - tm)
    omega = (2.52 + 10.2 * shift) * kt * tm / (high - low) - 2 * kt
    return omega, statistics.stdev([tau, delta, omega])


def parabola_top(points):
    """The vertex of y = c0 + c1 t + c2 t^2 through three points, by Cramer's
    rule on the Vandermonde system (t taken about the middle point)."""
    t0 = points[1][0]
    ts = [t - t0 for t, _ in points]
    ys = [y for _, y in points]
    det = lambda m: (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                     + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))
    vander = [[1.0, t, t * t] for t in ts]
    whole = det(vander)
    c1 = det([[1.0, y, t * t] for t, y in zip(ts, ys)]) / whole
    c2 = det([[1.0, t, y] for t, y in zip(ts, ys)]) / whole
    return t0 - c1 / (2 * c2) if c2 < 0 else t0


def reference(rows, inputs, failed):
    """What the summary must say of these (temperature, current text) rows."""
    temperatures = [float(t) for t, _ in rows]
    currents = [float(i) for _, i in rows]
    nan = float("nan")
    ref = {"rows": len(rows)}
    if rows:
        top = max(currents)
        p = currents.index(top)            # the first row of the largest current
        ref.update(first_temperature=temperatures[0], last_temperature=temperatures[-1],
                   peak_temperature=temperatures[p], peak_current_text=rows[p][1],
                   peak_inside_range="yes" if min(currents[p:]) < top else "no")
    else:
        top, p = nan, 0
        ref.update(first_temperature=nan, last_temperature=nan, peak_temperature=nan,
                   peak_current_text="nan", peak_inside_range="no")

    # Half maximum: the nearest rows below it on either side of the peak, and
    # the straight line to their neighbour towards the peak.
    low = high = nan
    if rows and top > 0:
        half = top / 2
        below = [r for r in range(p) if currents[r] < half]
        if below:
            r = below[-1]
            low = float(temperatures[r]) + (temperatures[r + 1] - temperatures[r]) * (
                (half - currents[r]) / (currents[r + 1] - currents[r]))
        after = [r for r in range(p + 1, len(rows)) if currents[r] < half]
        if after:
            r = after[0]
            high = temperatures[r] - (temperatures[r] - temperatures[r - 1]) * (
                (half - currents[r]) / (currents[r - 1] - currents[r]))
    ref.update(half_max_low=low, half_max_high=high, fwhm=high - low,
               symmetry_factor=(high - ref["peak_temperature"]) / (high - low))
    # The energies take Tm at the top of the parabola through the peak's row
    # and its neighbours, within them.
    tm = ref["peak_temperature"]
    if rows and 0 < p < len(rows) - 1:
        tm = min(max(parabola_top(list(zip(temperatures[p - 1:p + 2], currents[p - 1:p + 2]))), temperatures[p - 1]),
                 temperatures[p + 1])
    ref["energy_peak_shape"], ref["energy_peak_shape_sd"] = chen_energies(tm, low, high)

    # Initial rise: the rows just below the peak's rising edge, from 1 % up to
    # 10 % of the peak, by the library's regression of ln I on 1/T.
    energy = nan
    if rows and top > 0:
        r = p
        while r > 0 and currents[r - 1] >= 0.01 * top:
            r -= 1
        edge = []
        while r < p and currents[r] <= 0.1 * top:
            edge.append(r)
            r += 1
        if len(edge) >= 5:
            slope, _ = statistics.linear_regression([1 / temperatures[r] for r in edge],
                                                    [math.log(currents[r]) for r in edge])
            energy = -BOLTZMANN_EV * slope
    ref["energy_initial_rise"] = energy

    if inputs is None:
        ref.update(step_weight=nan, effective_heating_rate=nan, released_charge=nan, released_fraction=nan)
    else:
        h = (inputs["end"] - inputs["start"]) / inputs["divisions"]
        rate = inputs["rate"] / h
        charge = math.fsum(currents) / rate
        ref.update(step_weight=h, effective_heating_rate=rate, released_charge=charge,
                   released_fraction=charge / (CHARGE * inputs["area"] * inputs["density"]))
    ref["composite"] = "no"   # the window model's curve is one peak; simulate's cases say otherwise
    if failed:
        ref["failed"] = "yes"
    return ref


UNITS = {"rows": "", "first_temperature": "K", "last_temperature": "K", "peak_temperature": "K",
         "peak_current": "A", "peak_inside_range": "", "half_max_low": "K", "half_max_high": "K",
         "fwhm": "K", "symmetry_factor": "", "step_weight": "K", "effective_heating_rate": "K/s",
         "released_charge": "C", "released_fraction": "", "energy_initial_rise": "eV",
         "energy_peak_shape": "eV", "energy_peak_shape_sd": "eV", "composite": "", "failed": ""}


class Summary(unittest.TestCase):
    # name, options, whether the inputs are read, exit status
    CASES = [
        ("peak inside the range", ["--end", "600"], True, 0),
        ("defaults: ends before the peak", [], True, 0),
        ("flat: energy 0", ["--energy", "0"], True, 0),
        ("no rows", ["--end", "100"], True, 0),
        ("a comma, a narrow peak", ["--decimal", ",", "--energy", "1,2", "--frequency", "1e13",
                                     "--end", "520", "--divisions", "320", "--rate", "0,1"], True, 0),
        ("fails after two rows", ["--start", "-3", "--end", "2"], True, 1),
        ("fails before reading", ["--energy", "abc"], False, 1),
    ]

    def test_against_the_rows(self):
        for name, options, read, status in self.CASES:
            with self.subTest(name):
                rows_run = run("--precise", "--no-header", *options)
                with tempfile.TemporaryDirectory() as folder:
                    path = os.path.join(folder, "summary.tsv")
                    with_file = run("--precise", "--no-header", "--summary", path, *options)
                    with open(path) as f:
                        written = f.read()
                alone = run("--summary", "-", *options)
                self.assertEqual(rows_run.returncode, status)
                self.assertEqual((with_file.returncode, alone.returncode), (status, status))
                self.assertEqual(with_file.stdout, rows_run.stdout, "stdout changed by --summary FILE")
                self.assertEqual(alone.stdout, written, "--summary - prints only the summary")
                self.assertEqual(alone.stderr, rows_run.stderr)

                rows = [line.split("\t")[:2] for line in rows_run.stdout.splitlines()]
                inputs = dict(DEFAULTS)
                for option, value in zip(options[::2], options[1::2]):
                    if option.lstrip("-") in inputs:
                        inputs[option.lstrip("-")] = float(value.replace(",", "."))
                ref = reference(rows, inputs if read else None, status != 0)
                summary = read_summary(written)

                self.assertEqual(list(summary), [k for k in UNITS if k in ref or k == "peak_current"])
                for key, (value, unit) in summary.items():
                    self.assertEqual(unit, UNITS[key], key)
                self.assertEqual(summary["rows"][0], str(ref["rows"]))
                self.assertEqual(summary["peak_current"][0], ref["peak_current_text"])
                for key in ("peak_inside_range", "composite", "failed"):
                    if key in ref:
                        self.assertEqual(summary[key][0], ref[key], key)
                for key, expected in ref.items():
                    if key in ("rows", "peak_current_text", "peak_inside_range", "composite", "failed"):
                        continue
                    actual = float(summary[key][0])
                    if math.isnan(expected):
                        self.assertTrue(math.isnan(actual), f"{key}: {actual}, not nan")
                    else:
                        self.assertTrue(math.isclose(actual, expected, rel_tol=1e-12, abs_tol=1e-300),
                                        f"{key}: {actual!r} against {expected!r}")

    def test_what_the_peak_cases_show(self):
        # The reference above could share a blind spot with the tool: pin the
        # cases' character too.
        summary = read_summary(run("--end", "600", "--summary", "-").stdout)
        self.assertEqual(summary["peak_inside_range"][0], "yes")
        self.assertTrue(0.40 < float(summary["symmetry_factor"][0]) < 0.45)   # first order
        # The energy entered, within Chen's approximation.
        self.assertAlmostEqual(float(summary["energy_initial_rise"][0]), 0.8, delta=0.02)
        self.assertAlmostEqual(float(summary["energy_peak_shape"][0]), 0.8, delta=0.02)
        self.assertLess(float(summary["energy_peak_shape_sd"][0]), 0.02)
        summary = read_summary(run("--summary", "-").stdout)
        self.assertEqual((summary["peak_inside_range"][0], summary["half_max_high"][0]), ("no", "nan"))


def assert_close_to_reference(test, key, actual, expected):
    """The summary's value against the reference's: both nan, or within 1e-12."""
    if math.isnan(expected):
        test.assertTrue(math.isnan(actual), key)
    else:
        test.assertTrue(math.isclose(actual, expected, rel_tol=1e-12), f"{key}: {actual!r} against {expected!r}")


class SimulateSummary(unittest.TestCase):
    """tscsim-cli simulate --summary: the shape keys as above, and the charge
    by trapezoids over the printed rows with the real heating rate."""
    # name, options, rate, the traps' carriers, a sum of peaks
    CASES = [
        ("one first-order peak, run to its end", ["--end", "600", "--trap", "E=0.8,nu=1e8,Nt=1e13"], 0.1, 1e13, "no"),
        ("two traps, area and rate", ["--rate", "0.5", "--area", "2", "--end", "700", "--trap", "E=0.8,nu=1e8,Nt=1e13",
                                      "--trap", "E=1.1,nu=1e11,Nt=5e12,kinetics=general,b=1.5"], 0.5, 1.5e13, "yes"),
        ("ends before the peak", ["--end", "350", "--trap", "E=0.8,nu=1e8,Nt=1e13"], 0.1, 1e13, "no"),
        ("one general-order peak", ["--end", "700", "--trap", "E=1.0,nu=1e12,Nt=1e13,kinetics=general,b=1.5"], 0.1,
         1e13, "no"),
    ]
    KEYS = ["rows", "first_temperature", "last_temperature", "peak_temperature", "peak_current",
            "peak_inside_range", "half_max_low", "half_max_high", "fwhm", "symmetry_factor",
            "released_charge", "released_fraction", "energy_initial_rise", "energy_peak_shape", "energy_peak_shape_sd",
            "composite"]

    def test_against_the_rows(self):
        for name, options, rate, filled, composite in self.CASES:
            with self.subTest(name):
                rows_run = run("simulate", "--no-header", *options)
                alone = run("simulate", "--summary", "-", *options)
                self.assertEqual((rows_run.returncode, alone.returncode), (0, 0))
                rows = [line.split("\t")[:2] for line in rows_run.stdout.splitlines()]
                ref = reference(rows, None, False)
                temperatures = [float(t) for t, _ in rows]
                currents = [float(i) for _, i in rows]
                charge = math.fsum((currents[r] + currents[r + 1]) / 2 * (temperatures[r + 1] - temperatures[r])
                                   for r in range(len(rows) - 1)) / rate
                area = float(options[options.index("--area") + 1]) if "--area" in options else 1.0
                ref.update(released_charge=charge, released_fraction=charge / (1.602176634e-19 * area * filled))
                summary = read_summary(alone.stdout)
                self.assertEqual(list(summary), self.KEYS)
                self.assertEqual(summary["peak_current"][0], ref["peak_current_text"])
                self.assertEqual(summary["peak_inside_range"][0], ref["peak_inside_range"])
                self.assertEqual(summary["composite"][0], composite)
                for key in self.KEYS:
                    if key in ("rows", "peak_current", "peak_inside_range", "composite"):
                        continue
                    assert_close_to_reference(self, key, float(summary[key][0]), ref[key])
                if name.startswith("one"):
                    # Run to its end, the curve gives back every carrier.
                    self.assertAlmostEqual(float(summary["released_fraction"][0]), 1, delta=1e-6)


    def test_peak_shape_energy_of_a_general_order_peak(self):
        # Chen's first-order omega formula read 0.81 eV here; with the
        # coefficients of this peak's mu_g (0.478, b = 1.5) it reads the
        # energy entered within Chen's few per cent, as analyze does.
        trap = ["--end", "700", "--trap", "E=1.0,nu=1e12,Nt=1e13,kinetics=general,b=1.5"]
        summary = read_summary(run("simulate", "--summary", "-", *trap).stdout)
        self.assertAlmostEqual(float(summary["energy_peak_shape"][0]), 1.0, delta=0.03)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "curve.tsv")
            with open(path, "w") as f:
                f.write(run("simulate", *trap).stdout)
            header, row = run("analyze", path).stdout.splitlines()[:2]
        analyzed = dict(zip(header.split("\t"), row.split("\t")))
        # T1, T2 by straight lines between the rows against analyze's local
        # polynomials.
        self.assertAlmostEqual(float(summary["energy_peak_shape"][0]), float(analyzed["E_peak_shape_eV"]),
                               delta=0.01)
        self.assertEqual((summary["composite"][0], analyzed["composite"]), ("no", "no"))


class ModelSummary(unittest.TestCase):
    """tscsim-cli simulate --model --summary: the shape keys of the chosen
    column of the model's own rows, and what the run carried against the
    occupancies the rows end with."""
    MODEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "two-traps.toml")
    # --signal, the rows' column, the key of what was carried
    CASES = [("tl", "TL_cm-3_s-1", "recombined"), ("tsc", "current_A", "collected_charge")]
    SHAPE = ["rows", "first_temperature", "last_temperature", "peak_temperature", "peak_current",
             "peak_inside_range", "half_max_low", "half_max_high", "fwhm", "symmetry_factor"]
    ENERGIES = ["energy_initial_rise", "energy_peak_shape", "energy_peak_shape_sd"]

    def test_against_the_rows(self):
        rows_run = run("simulate", "--model", self.MODEL)
        self.assertEqual(rows_run.returncode, 0)
        header, *lines = rows_run.stdout.splitlines()
        columns = header.split("\t")
        table = [line.split("\t") for line in lines]
        rate = 1.0  # K/s, as the file has it
        for signal, column, carried in self.CASES:
            with self.subTest(signal):
                alone = run("simulate", "--model", self.MODEL, "--summary", "-", "--signal", signal)
                self.assertEqual((alone.returncode, alone.stderr), (0, ""))
                summary = read_summary(alone.stdout)
                extra = [carried, "recombined_fraction"] if signal == "tl" else [carried]
                self.assertEqual(list(summary), ["signal", *self.SHAPE, *extra, *self.ENERGIES, "composite"])
                self.assertEqual(summary["signal"][0], signal)
                rows = [(row[0], row[columns.index(column)]) for row in table]
                ref = reference(rows, None, False)
                values = [float(v) for _, v in rows]
                top = values.index(max(values))
                self.assertEqual(float(summary["peak_temperature"][0]), float(rows[top][0]))
                self.assertEqual(summary["peak_current"], (rows[top][1], "cm-3 s-1" if signal == "tl" else "A"))
                self.assertEqual(summary["peak_inside_range"][0], ref["peak_inside_range"])
                self.assertEqual(summary["composite"][0], "yes")  # two filled traps
                for key in self.SHAPE[1:] + self.ENERGIES:
                    if key in ("peak_current", "peak_inside_range"):
                        continue
                    assert_close_to_reference(self, key, float(summary[key][0]), ref[key])
                # The trapezoids over the rows' own times.
                times = [float(row[columns.index("time_s")]) for row in table]
                integral = math.fsum((values[r] + values[r + 1]) / 2 * (times[r + 1] - times[r])
                                     for r in range(len(values) - 1))
                self.assertTrue(math.isclose(float(summary[carried][0]), integral, rel_tol=1e-9))
        # Every recombination empties a hole: the light summed up is what the
        # centre lost, within the trapezoids' error over 0.5 K rows.
        summary = read_summary(run("simulate", "--model", self.MODEL, "--summary", "-").stdout)
        holes = float(table[0][columns.index("centre1_cm-3")])
        lost = holes - float(table[-1][columns.index("centre1_cm-3")])
        self.assertTrue(math.isclose(float(summary["recombined"][0]), lost, rel_tol=1e-5))
        self.assertTrue(math.isclose(float(summary["recombined_fraction"][0]), lost / holes, rel_tol=1e-5))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

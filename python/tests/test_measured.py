# SPDX-License-Identifier: MIT
"""analyze and fit against `tscsim-cli analyze` and `tscsim-cli fit` on the
same curve, and fit recovering the peaks it was simulated with."""

import math
import os

import numpy as np
import pytest

import tscsim
from conftest import table

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "two-peaks.tsv")


def example_curve():
    with open(EXAMPLE, encoding="utf-8") as file:
        rows = [line.split() for line in file if line.strip() and not line.startswith("#")]
    values = np.array([[float(field) for field in row] for row in rows[1:]])
    return values[:, 0], values[:, 1]


def same_number(actual, text):
    if isinstance(actual, str):  # kind: maximum or shoulder
        return actual == text
    if isinstance(actual, bool):  # composite: yes or no
        return ("yes" if actual else "no") == text
    expected = float(text)
    return (math.isnan(actual) and math.isnan(expected)) or actual == expected


@pytest.mark.parametrize(
    "options, arguments",
    [
        ({"rate": 0.1}, ["--rate", "0.1"]),
        ({}, []),
        ({"rate": 0.1, "background": "linear", "smooth": 4.0, "min_height": 0.2, "area": 0.5},
         ["--rate", "0.1", "--background", "linear", "--smooth", "4", "--min-height", "0.2", "--area", "0.5"]),
        ({"prominence": 0.9}, ["--prominence", "90%"]),
        ({"initial_rise": (0.02, 0.2)}, ["--initial-rise", "2%,0.2"]),
    ],
    ids=["with a rate", "without a rate", "background, smoothing, height, area", "prominence", "initial rise"],
)
def test_analyze_as_the_command_line(cli, options, arguments):
    stdout, stderr, status = cli("analyze", "--verbose", *arguments, EXAMPLE)
    assert (status, stderr) == (0, "")
    header, *rows = table(stdout)
    peaks = tscsim.analyze(*example_curve(), **options)
    assert len(peaks) == len(rows) > 0
    for peak, row in zip(peaks, rows):
        columns = dict(zip(header, row))
        for key, value in peak.items():
            assert same_number(value, columns[key]), key


def test_analyze_finds_shoulders():
    """A peak with a smaller one on each flank, neither with a maximum of
    its own, 1 % noise: both shoulders, with no width or deviations of
    their own, and all three composite."""
    traps = [{"E": 1.0, "nu": 5e12, "Nt": 0.4e12}, {"E": 1.2, "nu": 1e14, "Nt": 1e12},
             {"E": 1.3, "nu": 1e14, "Nt": 0.5e12}]
    curve = tscsim.simulate(traps, start=320, end=480, step=0.5, rate=1)
    measured = curve.current * (1 + 0.01 * np.random.default_rng(3).standard_normal(curve.current.size))
    peaks = tscsim.analyze(curve.temperature, measured, 1)
    assert [peak["kind"] for peak in peaks] == ["shoulder", "maximum", "shoulder"]
    assert all(math.isnan(peak["T1_K"]) and math.isnan(peak["charge_C"]) for peak in peaks[::2])
    assert [round(peak["Tm_K"] / 10) for peak in peaks] == [37, 40, 44]
    assert all(math.isnan(peak["E_initial_rise_sd_eV"]) and math.isnan(peak["E_peak_shape_sd_eV"])
               for peak in peaks[::2])
    assert [peak["composite"] for peak in peaks] == [True, True, True]


def cli_fit(cli, arguments):
    stdout, stderr, status = cli("fit", *arguments)
    assert (status, stderr) == (0, "")
    header, *rows = table(stdout.split("\n\n")[0])
    summary = dict(table(stdout.split("\n\n")[1]))
    return header, rows, summary


FIT_CASES = {
    "first order": ({}, []),
    "general order": ({"kinetics": "general"}, ["--kinetics", "general"]),
    "one energy held, linear background": (
        {"fix": {(1, "E"): 0.7}, "background": "linear", "area": 2.0},
        ["--fix", "1:E=0.7", "--background", "linear", "--area", "2"],
    ),
    "exponential background": ({"background": "exponential"}, ["--background", "exponential"]),
    "start values from a wider smoothing": ({"smooth": 6.0}, ["--smooth", "6"]),
    "start values with another prominence": ({"prominence": 0.5}, ["--prominence", "0.5"]),
    "relative weights": ({"weights": "relative"}, ["--weights", "relative"]),
    "general order, N held": ({"kinetics": "general", "fix": {"N": 4e12}}, ["--kinetics", "general", "--fix", "N=4e12"]),
    "second order, N held": ({"kinetics": "second", "fix": {"N": 4e12}}, ["--kinetics", "second", "--fix", "N=4e12"]),
    "general order, N free, nu held": (
        {"kinetics": "general", "free": ["N"], "fix": {"nu": 1e10}},
        ["--kinetics", "general", "--free", "N", "--fix", "nu=1e10"],
    ),
    "every frequency held, one iteration": (
        {"fix": {"nu": 1e10}, "max_iterations": 1},
        ["--fix", "nu=1e10", "--max-iterations", "1"],
    ),
    "gaussian spread": ({"distribution": "gauss"}, ["--distribution", "gauss"]),
    "exponential spread, one width held": (
        {"distribution": "exp", "fix": {(2, "width"): 0.03}},
        ["--distribution", "exp", "--fix", "2:width=0.03"],
    ),
}


@pytest.mark.parametrize("options, arguments", FIT_CASES.values(), ids=FIT_CASES.keys())
def test_fit_as_the_command_line(cli, tmp_path, options, arguments):
    curve_file = tmp_path / "curve.tsv"
    covariance_file = tmp_path / "covariance.tsv"
    header, rows, summary = cli_fit(
        cli, ["--peaks", "2", *arguments, "--curve", str(curve_file), "--covariance", str(covariance_file),
              EXAMPLE + "@0.1"])
    temperature, current = example_curve()
    result = tscsim.fit([(temperature, current, 0.1)], 2, **options)

    renamed = {"Tm_K": "Tm", "Im_A": "Im", "area_C": "area"}
    names = [renamed.get(name, name.removesuffix("_eV").removesuffix("_per_s").removesuffix("_per_cm2"))
             for name in header]
    assert len(result.peaks) == len(rows)
    for peak, row in zip(result.peaks, rows):
        expected = dict(zip(names, row))
        assert sorted(peak) == sorted(name for name in names if name != "peak")
        for key, value in peak.items():
            if key == "at_bound":
                assert (",".join(value) or "-") == expected[key]
            else:
                assert same_number(value, expected[key]), key
    assert same_number(result.fom_percent, summary["FOM_percent"])
    assert same_number(result.reduced_chi2, summary["reduced_chi2"])
    for name in ("r2", "aic", "bic"):
        assert same_number(getattr(result, name), summary[name.upper()]), name
    assert result.points == int(summary["points"])
    assert result.free_parameters == int(summary["free_parameters"])
    blocks = covariance_file.read_text().split("\n\n")
    for block, matrix in zip(blocks, (result.covariance, result.correlation)):
        names, *matrix_rows = table("\n".join(line for line in block.splitlines() if not line.startswith("#")))
        assert names[1:] == result.parameter_names
        assert [row[0] for row in matrix_rows] == result.parameter_names
        np.testing.assert_array_equal(matrix, np.array([[float(x) for x in row[1:]] for row in matrix_rows]))
    assert summary["weights"] == options.get("weights", "none")
    assert result.iterations == int(summary["iterations"])
    assert result.converged == (summary["converged"] == "yes")
    assert result.reason == summary.get("reason", "")
    background_keys = {"exponential": (("A", "A"), ("B", "A"), ("C", "K")),
                       "linear": (("intercept", "A"), ("slope", "A_per_K"))}.get(options.get("background"), ())
    if background_keys:
        (values,) = result.background_parameters
        for key, unit in background_keys:
            assert same_number(values[key], summary[f"background_{key}_1_{unit}"]), key
            assert same_number(values[key + "_sd"], summary[f"background_{key}_sd_1_{unit}"]), key
            assert values[key + "_sd"] > 0, key
        if options.get("background") == "exponential":
            assert values["T_ref"] == temperature[-1]
            assert (",".join(values["at_bound"]) or "-") == summary["background_at_bound_1"]
        assert result.parameter_names[-len(background_keys):] == [f"background_{key}_1" for key, _ in background_keys]
    else:
        assert not any(name.startswith("background_") for name in summary)

    curve_header, *curve_rows = table(curve_file.read_text())
    curve = np.array([[float(field) for field in row] for row in curve_rows])
    peak_columns = [curve_header.index(f"peak{p}_A") for p in (1, 2)]
    np.testing.assert_array_equal(result.components, curve[:, peak_columns])
    if "background_A" in curve_header:
        np.testing.assert_array_equal(result.background, curve[:, curve_header.index("background_A")])
    else:
        assert not result.background.any()


def test_fit_starts_where_it_is_told(cli, tmp_path):
    temperature, current = example_curve()
    start = [{"E": 0.75, "nu": 1e10, "n0": 2e12}, {"E": 1.0, "nu": 1e11, "n0": 2e12}]
    starts = tmp_path / "start.tsv"
    starts.write_text("E_eV\tnu_per_s\tn0_per_cm2\n0.75\t1e10\t2e12\n1.0\t1e11\t2e12\n")
    _, rows, _ = cli_fit(cli, ["--peaks", "2", "--start-values", str(starts), EXAMPLE + "@0.1"])
    result = tscsim.fit([(temperature, current, 0.1)], 2, start=start)
    assert [peak["E"] for peak in result.peaks] == [float(row[1]) for row in rows]
    # The peaks of a fit will do as the start of another.
    again = tscsim.fit([(temperature, current, 0.1)], 2, start=result.peaks)
    assert again.converged


def test_statistics_of_a_fit():
    """Noiseless: R2 is 1 to rounding; the covariance square over the free
    parameters, the held one left out; its correlation normalised; with
    sigma trusted, AIC is chi^2 + 2k, below the BIC by k (ln n - 2)."""
    traps = [{"E": 0.70, "nu": 1e9, "Nt": 1e12}, {"E": 1.05, "nu": 1e12, "Nt": 3e12}]
    curve = tscsim.simulate(traps, start=250, end=470, step=1, rate=0.1)
    result = tscsim.fit([(curve.temperature, curve.current, 0.1)], 2)
    assert result.r2 == pytest.approx(1, abs=1e-9)

    temperature, current = example_curve()
    held = tscsim.fit([(temperature, current, 0.1)], 2, kinetics="general", fix={(1, "b"): 1.5})
    assert held.parameter_names == ["E_1", "log10_nu_1", "log10_n0_1", "E_2", "log10_nu_2", "log10_n0_2", "b_2"]
    assert held.covariance.shape == held.correlation.shape == (7, 7)
    np.testing.assert_array_equal(held.covariance, held.covariance.T)
    sd = np.sqrt(np.diag(held.covariance))
    np.testing.assert_allclose(held.correlation, held.covariance / np.outer(sd, sd), rtol=1e-14)
    assert sd[0] == pytest.approx(held.peaks[0]["E_sd"], rel=1e-14)
    assert sd[6] == pytest.approx(held.peaks[1]["b_sd"], rel=1e-14)
    assert 0 < held.r2 < 1

    counts = tscsim.fit([(temperature, current / 1e-15, 0.1)], 2, weights="poisson", signal="counts")
    k, n = counts.free_parameters, len(temperature)
    assert counts.bic - counts.aic == pytest.approx(k * (math.log(n) - 2), rel=1e-9)


def test_two_rates_fitted_together(cli):
    traps = [{"E": 0.70, "nu": 1e9, "Nt": 1e12}, {"E": 1.05, "nu": 1e12, "Nt": 3e12}]
    data = []
    for rate in (0.1, 0.5):
        curve = tscsim.simulate(traps, start=250, end=480, step=1, rate=rate)
        data.append((curve.temperature, curve.current, rate))
    result = tscsim.fit(data, 2)
    assert result.components.shape == (2 * 231, 2)
    assert result.converged and result.fom_percent < 0.1


def test_simulate_noise_fit_round_trip():
    """Two first-order peaks at 0.1 K/s, 1 K steps, 1 % noise: the fitting
    issue's tolerances."""
    truth = [{"E": 0.70, "nu": 1e9, "Nt": 1e12}, {"E": 1.05, "nu": 1e12, "Nt": 3e12}]
    curve = tscsim.simulate(truth, start=250, end=470, step=1, rate=0.1)
    noise = np.random.default_rng(20240611).standard_normal(len(curve.current))
    measured = curve.current * (1 + 0.01 * noise)

    result = tscsim.fit([(curve.temperature, measured, 0.1)], 2)
    assert result.converged
    assert result.fom_percent < 2.5
    assert result.components.shape == (len(measured), 2)
    for peak, true in zip(result.peaks, truth):
        assert peak["E"] == pytest.approx(true["E"], rel=0.02)
        assert abs(math.log10(peak["nu"]) - math.log10(true["nu"])) < 0.2
        assert peak["n0"] == pytest.approx(true["Nt"], rel=0.03)
        assert 0 < peak["E_sd"] < 0.02 and 0 < peak["log10_nu_sd"] < 0.2 and 0 < peak["n0_sd"]


def test_a_singular_covariance_is_a_warning_and_the_solver_log_stays_silent():
    # Three equal starts, not nudged: the fit cannot tell them apart. The
    # solver's logger would print its own lines on stderr; the module says
    # it as a RuntimeWarning instead.
    script = (
        "import sys, warnings\n"
        f"sys.path.insert(0, {os.path.dirname(tscsim.__file__)!r})\n"
        "import numpy as np, tscsim\n"
        f"t, i = np.loadtxt({EXAMPLE!r}, skiprows=2, unpack=True)\n"
        "with warnings.catch_warnings(record=True) as caught:\n"
        "    warnings.simplefilter('always')\n"
        "    same = [{'E': 1.0, 'nu': 1e12, 'n0': 1e12}] * 3\n"
        "    result = tscsim.fit([(t, i, 0.1)], peaks=3, start=same, starts=1)\n"
        "print([str(w.message) for w in caught])\n"
        "print(any(p['E_sd'] != p['E_sd'] for p in result.peaks))\n"
    )
    import subprocess
    import sys

    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120, check=True)
    assert done.stderr == ""
    lines = done.stdout.splitlines()
    assert lines == [
        "['the data do not determine every parameter (their covariance is singular): the deviations are nan']",
        "True",
    ]


def test_fit_says_why_it_did_not_converge():
    temperature, current = example_curve()
    good = tscsim.fit([(temperature, current, 0.1)], 2)
    assert (good.converged, good.reason) == (True, "")
    for peak, tm in zip(good.peaks, (318, 376)):
        assert peak["Tm"] == pytest.approx(tm, abs=2) and peak["at_bound"] == []
        assert peak["Im"] > 0 and peak["area"] > 0
    capped = tscsim.fit([(temperature, current, 0.1)], 2, max_iterations=1)
    assert not capped.converged and capped.reason.startswith("the solver did not converge: ")
    import warnings

    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)
        alike = tscsim.fit([(temperature, current, 0.1)], 2, fix={"E": 1.05, "nu": 1e12})
    assert not alike.converged
    assert "the peaks 1 and 2 are not separable" in alike.reason


def test_celsius_gives_the_results_of_the_same_curve_in_kelvin():
    temperature, current = example_curve()
    celsius = np.round(temperature - 273.15, 9)

    def rounded(rows):
        return [{key: (round(value, 6) if isinstance(value, float) else value) for key, value in row.items()}
                for row in rows]

    np.testing.assert_equal(rounded(tscsim.analyze(celsius, current, 0.1, celsius=True)),
                            rounded(tscsim.analyze(temperature, current, 0.1)))
    in_celsius = tscsim.fit([(celsius, current, 0.1)], 2, celsius=True)
    np.testing.assert_allclose(in_celsius.temperature, temperature, rtol=0, atol=1e-9)
    in_kelvin = tscsim.fit([(temperature, current, 0.1)], 2)
    for got, expected in zip(in_celsius.peaks, in_kelvin.peaks):
        assert got.keys() == expected.keys()
        for key in got:
            assert got[key] == pytest.approx(expected[key], rel=1e-6, nan_ok=True), key


def test_sort_takes_points_in_any_order():
    temperature, current = example_curve()
    backwards = (temperature[::-1], current[::-1])
    with pytest.raises(ValueError, match="steps back from .*; give sort=True to sort the points by temperature"):
        tscsim.fit([(*backwards, 0.1)], 2)
    sorted_fit = tscsim.fit([(*backwards, 0.1)], 2, sort=True)
    assert sorted_fit.peaks == tscsim.fit([(temperature, current, 0.1)], 2).peaks
    # The rows follow the sorted points, and say at which temperatures.
    np.testing.assert_array_equal(sorted_fit.temperature, temperature)
    merged = tscsim.fit([(np.repeat(temperature, 2), np.repeat(current, 2), 0.1), (temperature, current, 0.1)], 2,
                        sort=True)
    np.testing.assert_array_equal(merged.temperature, np.concatenate([temperature, temperature]))
    assert merged.components.shape == (2 * len(temperature), 2) and merged.background.shape == merged.temperature.shape
    # NaN where a method has no value: assert_equal takes it as equal to NaN.
    np.testing.assert_equal(tscsim.analyze(*backwards, 0.1, sort=True), tscsim.analyze(temperature, current, 0.1))
    # Points of one temperature become one, with the mean of their currents.
    twice = (np.repeat(temperature, 2), np.repeat(current, 2))
    np.testing.assert_equal(tscsim.analyze(*twice, 0.1, sort=True), tscsim.analyze(temperature, current, 0.1))
    # Counts of one temperature are one channel counted in parts: summed.
    halves = (np.repeat(temperature, 2), np.repeat(current * 1e13 / 2, 2))
    np.testing.assert_equal(tscsim.analyze(*halves, 0.1, sort=True, signal="counts"),
                            tscsim.analyze(temperature, current * 1e13, 0.1, signal="counts"))
    split = tscsim.fit([(*halves, 0.1)], 2, sort=True, signal="counts")
    assert split.peaks == tscsim.fit([(temperature, current * 1e13, 0.1)], 2, signal="counts").peaks
@pytest.mark.parametrize("peaks, arguments", [("auto", ["auto"]), ((1, 3), ["1-3"])], ids=["auto", "a range"])
def test_number_of_peaks_chosen_as_the_command_line(cli, peaks, arguments):
    stdout, stderr, status = cli("fit", "--peaks", *arguments, EXAMPLE + "@0.1")
    assert (status, stderr) == (0, "")
    choice_table, peak_table = stdout.split("\n\n")[:2]
    header, *rows = table(choice_table)
    assert header == ["peaks", "FOM_percent", "BIC", "pinned"]
    result = tscsim.fit([(*example_curve(), 0.1)], peaks)
    assert [(row["peaks"], row["fom_percent"], row["bic"], "yes" if row["pinned"] else "no")
            for row in result.peak_count_choice] == [
        (int(row[0]), float(row[1]), float(row[2]), row[3]) for row in rows]
    _, *peak_rows = table(peak_table)
    assert [peak["E"] for peak in result.peaks] == [float(row[1]) for row in peak_rows]


def test_one_number_of_peaks_lists_no_choice_and_starts_give_the_same_bits():
    data = [(*example_curve(), 0.1)]
    first = tscsim.fit(data, 2, starts=4)
    assert first.peak_count_choice == []
    assert first.peaks == tscsim.fit(data, 2, starts=4).peaks


def counts_curve():
    """The example as whole counts, peaks about 1.6e4, and their Poisson sigma."""
    temperature, current = example_curve()
    counts = np.floor(current * 1e13 + 0.5)
    return temperature, counts, np.sqrt(np.maximum(counts, 1))


def test_sigma_given_is_trusted_as_poisson_is():
    temperature, counts, sigma = counts_curve()
    poisson = tscsim.fit([(temperature, counts, 0.1)], 2, weights="poisson", signal="counts")
    for weights in ({}, {"weights": "sigma"}):
        given = tscsim.fit([(temperature, counts, 0.1)], 2, sigma=[sigma], signal="counts", **weights)
        assert given.peaks == poisson.peaks
        assert given.reduced_chi2 == poisson.reduced_chi2
    assert (poisson.points, poisson.free_parameters) == (len(counts), 6)


def test_poisson_likelihood_holds_a_few_dark_counts_that_poisson_pulls_low():
    """15 dark counts per point under two first-order peaks of 1e4, one
    seeded draw: Neyman's sigma^2 = max(y, 1) puts the level about one count
    below Poisson likelihood's, whose Pearson reduced chi-square is about 1."""
    traps = [{"E": 1.10, "nu": 1e12, "Nt": 4e5}, {"E": 1.45, "nu": 1e14, "Nt": 6e5}]
    simulated = tscsim.simulate(traps, start=300, end=600, step=1, rate=2.0)
    temperature = simulated.temperature
    mean = simulated.current / simulated.current.max() * 1e4 + 15
    counts = np.random.default_rng(5).poisson(mean).astype(float)
    level = {}
    for weights in ("poisson", "poisson-ml"):
        result = tscsim.fit([(temperature, counts, 2.0)], 2, weights=weights, background="linear", signal="counts")
        assert result.converged, result.reason
        line = result.background_parameters[0]
        level[weights] = line["intercept"] + line["slope"] * temperature.mean()
    assert 0.5 < level["poisson-ml"] - level["poisson"] < 1.5
    assert abs(level["poisson-ml"] - 15) < 1
    assert 0.7 < result.reduced_chi2 < 1.3


SIGMA_FAULTS = {
    "a bad word": ({"weights": "counts"}, "weights takes none, poisson, poisson-ml, relative or sigma, not 'counts'"),
    "sigma named, none given": ({"weights": "sigma"}, "weights sigma needs sigma, one array per curve"),
    "sigma with another weighting": ({"weights": "poisson", "sigma": "ok"},
                                     "weights must be sigma or left out with sigma given, not 'poisson'"),
    "sigma with sort": ({"sigma": "ok", "sort": True}, "sigma follows the points as given: not with sort=True"),
    "one array too many": ({"sigma": "twice"}, "sigma must hold one array per curve of data (1), not 2"),
    "one point short": ({"sigma": "short"}, "sigma[0] must hold one value per point (201), not 200"),
    "a sigma of 0": ({"sigma": "zero"}, "sigma[0][6] is 0: it must be finite and above 0"),
    "a sigma of nan": ({"sigma": "nan"}, "sigma[0][6] is nan: it must be finite and above 0"),
}


@pytest.mark.parametrize("keywords, message", SIGMA_FAULTS.values(), ids=SIGMA_FAULTS.keys())
def test_weights_and_sigma_refused_with_their_reason(keywords, message):
    temperature, counts, sigma = counts_curve()
    zero, nan = sigma.copy(), sigma.copy()
    zero[6], nan[6] = 0, np.nan
    given = {"ok": [sigma], "twice": [sigma, sigma], "short": [sigma[:-1]], "zero": [zero], "nan": [nan]}
    if "sigma" in keywords:
        keywords = {**keywords, "sigma": given[keywords["sigma"]]}
    with pytest.raises(ValueError) as raised:
        tscsim.fit([(temperature, counts, 0.1)], 2, **keywords)
    assert str(raised.value) == message


ONE_CURVE_CASES = {
    "first order": {},
    "general order, one value held, linear background": {"kinetics": "general", "fix": {(1, "b"): 1.5},
                                                         "background": "linear"},
    "sigma given": {"sigma": True},
}


@pytest.mark.parametrize("options", ONE_CURVE_CASES.values(), ids=ONE_CURVE_CASES.keys())
def test_one_curve_form_is_the_list_form_to_the_bit(options):
    temperature, current, sigma = counts_curve()
    options = dict(options)
    if options.pop("sigma", False):
        listed = tscsim.fit([(temperature, current, 0.1)], 2, sigma=[sigma])
        one = tscsim.fit(temperature, current, rate=0.1, peaks=2, sigma=sigma)
    else:
        listed = tscsim.fit([(temperature, current, 0.1)], 2, **options)
        one = tscsim.fit(list(temperature), current, rate=0.1, peaks=2, **options)
    assert one.peaks == listed.peaks
    for name in ("fom_percent", "reduced_chi2", "r2", "aic", "bic", "iterations", "message", "reason",
                 "parameter_names", "fit_report"):
        got, expected = getattr(one, name), getattr(listed, name)
        assert (got() if callable(got) else got) == (expected() if callable(expected) else expected), name
    for name in ("covariance", "components", "background", "best_fit", "residual"):
        np.testing.assert_array_equal(getattr(one, name), getattr(listed, name), err_msg=name)


def test_best_fit_and_residual_on_the_rows_of_components():
    """Two curves, a linear background: the total is the peaks plus the
    background, and the residual what is left of the measured."""
    temperature, current = example_curve()
    measured = np.concatenate([current, 0.5 * current + 1e-15])
    result = tscsim.fit([(temperature, current, 0.1), (temperature, 0.5 * current + 1e-15, 0.1)], 2,
                        background="linear")
    assert result.best_fit.shape == result.residual.shape == (2 * len(temperature),)
    np.testing.assert_array_equal(result.best_fit, result.components.sum(axis=1) + result.background)
    np.testing.assert_allclose(result.best_fit + result.residual, measured, rtol=0, atol=1e-16 * measured.max())
    assert result.background.any()
    assert result.message and result.message in result.fit_report()


def report_values(report):
    """The report's "name: value" and "label = value" lines."""
    values = {}
    for line in report.splitlines():
        for separator in (":", "="):
            name, found, rest = line.strip().partition(separator)
            if found and rest.split():
                values.setdefault(name.strip(), rest.split()[0])
    return values


def test_fit_report_as_the_command_line(cli):
    stdout, stderr, status = cli("fit", "--peaks", "2", "--kinetics", "general", "--fix", "1:b=1.5",
                                 EXAMPLE + "@0.1")
    assert (status, stderr) == (0, "")
    header, *rows = table(stdout.split("\n\n")[0])
    summary = dict(table(stdout.split("\n\n")[1]))
    result = tscsim.fit([(*example_curve(), 0.1)], 2, kinetics="general", fix={(1, "b"): 1.5})
    report = result.fit_report()
    assert report.isascii()
    assert [line for line in report.splitlines() if line.startswith("[[")] == [
        "[[Fit Statistics]]", "[[Variables]]",
        "[[Correlations]] (of the fit's coordinates: log10_nu for nu, log10_n0 for n0, log10_N_over_n0 for N; "
        "unreported correlations are < 0.100)"]
    values = report_values(report)
    for peak, row in enumerate(rows, 1):
        columns = dict(zip(header, row))
        for name, column in (("E", "E_eV"), ("nu", "nu_per_s"), ("n0", "n0_per_cm2"), ("b", "b")):
            assert float(values[f"{name}_{peak}"]) == pytest.approx(float(columns[column]), rel=1e-4), name
    assert "b_1:  1.5 (fixed)" in report
    for label, key in (("reduced chi-square", "reduced_chi2"), ("R-squared", "R2"), ("Akaike info crit", "AIC"),
                       ("Bayesian info crit", "BIC")):
        assert float(values[label]) == pytest.approx(float(summary[key]), rel=1e-4), label
    assert (values["# data points"], values["# variables"]) == (summary["points"], summary["free_parameters"])
    assert values["converged"] == summary["converged"]
    # The correlations: every pair above 0.1 of the matrix, largest first.
    names, r = result.parameter_names, result.correlation
    expected = sorted(((names[i], names[j], r[i, j]) for i in range(len(names)) for j in range(i + 1, len(names))
                       if abs(r[i, j]) > 0.1), key=lambda pair: -abs(pair[2]))
    listed = [line.strip() for line in report.split("[[Correlations]]")[1].splitlines()[1:]]
    assert listed == [f"C({a}, {b}) = {value:+.4f}" for a, b, value in expected] and listed


def test_a_report_says_why_a_fit_did_not_converge():
    capped = tscsim.fit(*example_curve(), rate=0.1, peaks=2, max_iterations=1)
    values = report_values(capped.fit_report())
    assert values["converged"] == "no"
    assert f"reason             = {capped.reason}\n" in capped.fit_report()


ONE_CURVE_FAULTS = {
    "no rate": ({"peaks": 2}, TypeError, r"^fit\(temperature, y, rate=K/s, peaks=N\) needs rate"),
    "no peaks": ({"rate": 0.1}, TypeError, r"needs peaks, a whole number"),
    "a rate of 0": ({"rate": 0, "peaks": 2}, ValueError, r"^rate must be above 0 K/s, not 0$"),
    "a rate not a number": ({"rate": "fast", "peaks": 2}, TypeError, r"^rate must be a number of K/s$"),
    "neither, the list form's words": ({}, TypeError,
                                       r"^data must be a list of .*; one curve is fit\(temperature, y"),
    "a list of curves with a rate": ({"listed": True, "rate": 0.1, "peaks": 2}, TypeError,
                                     r"a list of \(temperature, current, rate\) tuples is fit\(data, peaks\)"),
    "a bad point": ({"nan": True, "rate": 0.1, "peaks": 2}, ValueError, r"^index 3: "),
}


@pytest.mark.parametrize("keywords, error, message", ONE_CURVE_FAULTS.values(), ids=ONE_CURVE_FAULTS.keys())
def test_one_curve_form_refused_clearly(keywords, error, message):
    temperature, current = example_curve()
    keywords = dict(keywords)
    if keywords.pop("nan", False):
        current = current.copy()
        current[3] = np.nan
    arguments = ([(temperature, current, 0.1)], current) if keywords.pop("listed", False) else (temperature, current)
    with pytest.raises(error, match=message):
        tscsim.fit(*arguments, **keywords)

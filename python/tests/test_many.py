# SPDX-License-Identifier: MIT
"""analyze_many and fit_many: each curve as analyze and fit give it alone,
a failed curve a BatchError in its place while the others go on, the same
results on any number of threads, the GIL free while they run."""

import math
import os
import threading

import numpy as np
import pytest

import tscsim

EXAMPLES = os.path.join(os.path.dirname(__file__), "..", "..", "examples")


def curve_of(name):
    with open(os.path.join(EXAMPLES, name), encoding="utf-8") as file:
        rows = [line.split() for line in file if line.strip() and not line.startswith("#")]
    values = np.array([[float(field) for field in row] for row in rows[1:]])
    return values[:, 0], values[:, 1]


def same(a, b):
    """Equal to the bit, NaN equal to NaN, through dicts and lists."""
    if isinstance(a, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, float):
        return (math.isnan(a) and math.isnan(b)) or a == b
    return a == b


def fit_fields(result):
    return [result.peaks, result.fom_percent, result.reduced_chi2, result.converged, result.reason,
            result.best_fit.tolist()]


TWO_PEAKS = curve_of("two-peaks.tsv")
RATE_1 = curve_of("rate-1.tsv")
BROKEN = (np.array([300.0, 310.0, 305.0] + list(range(320, 330))), np.ones(13) * 1e-9)


def test_analyze_many_gives_each_curve_as_analyze_and_a_broken_one_its_error():
    curves = [(*TWO_PEAKS, 0.1), BROKEN, RATE_1]
    results = tscsim.analyze_many(curves, rate=1.0, background="linear", threads=2)
    assert len(results) == 3
    assert same(results[0], tscsim.analyze(*TWO_PEAKS, 0.1, "linear"))
    assert same(results[2], tscsim.analyze(*RATE_1, 1.0, "linear"))
    error = results[1]
    assert isinstance(error, tscsim.BatchError) and isinstance(error, Exception)
    with pytest.raises(ValueError) as alone:
        tscsim.analyze(*BROKEN)
    assert error.index == 1
    assert error.message == "curves[1]: " + str(alone.value)
    assert str(error) == error.message


@pytest.mark.parametrize("threads", [1, 2, 7, 50])
def test_analyze_many_gives_the_same_on_any_number_of_threads(threads):
    curves = [(*TWO_PEAKS, 0.1), (*RATE_1, 1.0), BROKEN] * 6
    reference = tscsim.analyze_many(curves, threads=1)
    results = tscsim.analyze_many(curves, threads=threads)
    for expected, actual in zip(reference, results):
        if isinstance(expected, tscsim.BatchError):
            assert (actual.index, actual.message) == (expected.index, expected.message)
        else:
            assert same(actual, expected)


def test_fit_many_gives_each_curve_as_fit_alone_on_any_number_of_threads():
    curves = [(*TWO_PEAKS, 0.1), BROKEN, (*RATE_1,)]
    one = tscsim.fit_many(curves, 2, rate=1.0, threads=1)
    three = tscsim.fit_many(curves, 2, rate=1.0, threads=3)
    for results in (one, three):
        assert same(fit_fields(results[0]), fit_fields(tscsim.fit(*TWO_PEAKS, rate=0.1, peaks=2)))
        assert same(fit_fields(results[2]), fit_fields(tscsim.fit(*RATE_1, rate=1.0, peaks=2)))
        assert isinstance(results[1], tscsim.BatchError) and results[1].message.startswith("curves[1]: ")
    assert results[0].fit_report() == one[0].fit_report()


def test_fit_many_spreads_depths_as_fit():
    (spread,) = tscsim.fit_many([(*TWO_PEAKS, 0.1)], 2, distribution="gauss", threads=2)
    alone = tscsim.fit(*TWO_PEAKS, rate=0.1, peaks=2, distribution="gauss")
    assert same(fit_fields(spread), fit_fields(alone)) and "sigma_sd" in spread.peaks[0]


@pytest.mark.parametrize(
    "call, error, message",
    [
        (lambda: tscsim.analyze_many([TWO_PEAKS], threads=0), ValueError, "threads must be 1 or more, not 0"),
        (lambda: tscsim.analyze_many([TWO_PEAKS], threads=1.5), TypeError, "threads must be a whole number or None"),
        (lambda: tscsim.analyze_many([TWO_PEAKS[0]]), TypeError, "curves[0] must be a (temperature, y)"),
        (lambda: tscsim.analyze_many([TWO_PEAKS], smooth=0), ValueError, "smooth must be above 0 K, not 0"),
        (lambda: tscsim.fit_many([TWO_PEAKS], 2), TypeError, "curves[0] has no rate"),
        (lambda: tscsim.fit_many([TWO_PEAKS], 0, rate=0.1), ValueError, "peaks takes a whole number"),
        (lambda: tscsim.fit_many("curves", 2), TypeError, "curves must be a list"),
        (lambda: tscsim.analyze_many([(TWO_PEAKS[0], ["x"] * len(TWO_PEAKS[0]))]), TypeError,
         "curves[0]: current must hold real numbers"),
        (lambda: tscsim.fit_many([(*TWO_PEAKS, "fast")], 2), TypeError, "curves[0]: rate must be a number"),
        (lambda: tscsim.fit_many([TWO_PEAKS], 2, rate=0.1, distribution="lorentz"), ValueError,
         "distribution takes gauss or exp, not 'lorentz'"),
        (lambda: tscsim.fit_many([TWO_PEAKS], 2, rate=0.1, distribution=1), TypeError,
         'distribution must be "gauss", "exp" or None'),
    ],
)
def test_bad_arguments_raise_before_any_curve_is_computed(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert message in str(raised.value)


def test_no_curves_give_no_results():
    assert tscsim.analyze_many([]) == []
    assert tscsim.fit_many([], 1) == []


def test_the_gil_is_free_while_the_batch_runs():
    started = threading.Event()
    done = threading.Event()

    def compute():
        started.set()
        tscsim.fit_many([(*TWO_PEAKS, 0.1)] * 40, 2, threads=2)
        done.set()

    worker = threading.Thread(target=compute)
    worker.start()
    started.wait()
    loops = 0
    while not done.is_set():
        loops += 1
    worker.join()
    assert loops > 100000


@pytest.mark.parametrize("bucci_fieschi", [False, True, (0.2, 0.8)])
def test_analyze_many_bucci_fieschi_as_analyze_per_curve(bucci_fieschi):
    dipole = {"E": 0.8, "tau0": 1e-12, "P0": 3e-9}
    rates = (0.1, 0.3)
    curves = [tscsim.simulate([], end=360, rate=rate, dipoles=[dipole]) for rate in rates]
    many = tscsim.analyze_many([(c.temperature, c.current, rate) for c, rate in zip(curves, rates)],
                               bucci_fieschi=bucci_fieschi, threads=2)
    for c, rate, peaks in zip(curves, rates, many):
        assert same(peaks, tscsim.analyze(c.temperature, c.current, rate=rate, bucci_fieschi=bucci_fieschi))
        assert ("tau0_s" in peaks[0]) == (bucci_fieschi is not False)

# SPDX-License-Identifier: MIT
"""signal="counts": curves of counts per channel, as `--signal counts` reads
them; a peak's area in counts is what its channels hold."""

import numpy as np
import pytest

import tscsim
from conftest import table
from test_measured import counts_curve, same_number


@pytest.fixture(name="counts_file")
def fixture_counts_file(tmp_path):
    temperature, counts, _ = counts_curve()
    path = tmp_path / "counts.tsv"
    path.write_text("T_K\tcounts\n" + "".join(f"{t!r}\t{c!r}\n" for t, c in zip(temperature, counts)))
    return str(path)


def test_analyze_counts_as_the_command_line(cli, counts_file):
    stdout, stderr, status = cli("analyze", "--verbose", "--signal", "counts", counts_file)
    assert (status, stderr) == (0, "")
    header, *rows = table(stdout)
    temperature, counts, _ = counts_curve()
    peaks = tscsim.analyze(temperature, counts, signal="counts")
    assert len(peaks) == len(rows) == 2
    for peak, row in zip(peaks, rows):
        assert list(peak) == header[2:]
        for key, value in zip(header[2:], row[2:]):
            assert same_number(peak[key], value), key


def test_fit_counts_as_the_command_line(cli, counts_file):
    stdout, stderr, status = cli("fit", "--peaks", "2", "--signal", "counts", counts_file + "@0.1")
    assert (status, stderr) == (0, "")
    header, *rows = table(stdout.split("\n\n")[0])
    temperature, counts, _ = counts_curve()
    listed = tscsim.fit([(temperature, counts, 0.1)], 2, signal="counts")
    one = tscsim.fit(temperature, counts, rate=0.1, peaks=2, signal="counts")
    assert one.peaks == listed.peaks
    renamed = {"E_eV": "E", "nu_per_s": "nu", "Tm_K": "Tm", "Im_counts": "Im", "area_counts": "area"}
    for peak, row in zip(listed.peaks, rows):
        for name, value in zip(header[1:-1], row[1:-1]):
            assert same_number(peak[renamed.get(name, name)], value), name


def test_the_area_is_what_the_channels_hold():
    """Each fitted peak's area is the sum of its component over the channels,
    less half the first and the last (the range holds half of each); the
    maxima analyze finds share out the counts of the whole curve, each
    channel once."""
    temperature, counts, _ = counts_curve()
    result = tscsim.fit(temperature, counts, rate=0.1, peaks=2, signal="counts")
    for peak, component in zip(result.peaks, result.components.T):
        held = component.sum() - (component[0] + component[-1]) / 2
        assert peak["area"] == pytest.approx(held, rel=1e-6)
    areas = [peak["area_counts"] for peak in tscsim.analyze(temperature, counts, signal="counts")]
    assert sum(areas) == pytest.approx(counts.sum(), rel=1e-12)


def test_current_is_the_default_to_the_bit():
    temperature, current, _ = counts_curve()
    # repr: the NaN of a peak's initial rise is no number equal to itself.
    assert (repr(tscsim.analyze(temperature, current, 0.1, signal="current")) ==
            repr(tscsim.analyze(temperature, current, 0.1)))
    assert (tscsim.fit(temperature, current, rate=0.1, peaks=2, signal="current").peaks ==
            tscsim.fit(temperature, current, rate=0.1, peaks=2).peaks)


@pytest.mark.parametrize("form", ["analyze", "fit of a list", "fit of one curve"])
def test_a_bad_signal_is_refused_with_its_words(form):
    temperature, counts, _ = counts_curve()
    calls = {"analyze": lambda: tscsim.analyze(temperature, counts, signal="photons"),
             "fit of a list": lambda: tscsim.fit([(temperature, counts, 0.1)], 2, signal="photons"),
             "fit of one curve": lambda: tscsim.fit(temperature, counts, rate=0.1, peaks=2, signal="photons")}
    with pytest.raises(ValueError, match=r"^signal takes current or counts, not 'photons'$"):
        calls[form]()


def first_order_left(temperature, rate, energy=1.0, nu=1e12, start=300.0):
    """The share of a first-order level left at each temperature, heated
    from start: exp(-(nu/rate) integral of exp(-E/kT)), the integral by the
    trapezoid on a 1 mK grid."""
    fine = np.arange(start, temperature.max() + 1e-3, 1e-3)
    rates = np.exp(-energy / (8.617333262e-5 * fine))
    integral = np.concatenate(([0.0], np.cumsum((rates[1:] + rates[:-1]) / 2 * 1e-3)))
    return np.exp(-nu / rate * np.interp(temperature, fine, integral))


def test_n0_is_the_photons_per_cm2_at_every_rate():
    """Counts per 1 K channel of one first-order peak of 1e6 photons at 0.5
    and 2 K/s, each channel the photons released between its edges (one per
    carrier): the counts do not grow with the rate, and n0 times the area
    is the photons whichever curve comes first."""
    area, photons = 2.0, 1e6
    temperature = np.arange(300.0, 480.0)
    edges = np.concatenate(([300.0], temperature[:-1] + 0.5, [480.5]))
    data = []
    for rate in (0.5, 2.0):
        left = first_order_left(edges, rate)
        data.append((temperature, photons * (left[:-1] - left[1:]), rate))
    for ordered in (data, data[::-1]):
        result = tscsim.fit(ordered, 1, area=area, signal="counts")
        assert result.converged, result.reason
        assert result.peaks[0]["n0"] * area == pytest.approx(photons, rel=2e-3)
        assert result.peaks[0]["area"] == pytest.approx(ordered[0][1].sum(), rel=2e-3)
        assert result.peaks[0]["E"] == pytest.approx(1.0, rel=2e-3)


REFUSED = {
    "poisson of currents": ({"weights": "poisson"}, r'^weights poisson takes counts: give signal="counts"$'),
    "poisson-ml of currents": ({"weights": "poisson-ml"},
                               r'^weights poisson-ml takes counts: give signal="counts"$'),
    "a free N held": ({"kinetics": "second", "free": ["N"], "fix": {"N": 1e13}},
                      r"^free=\['N'\] frees nothing: the peak's N is fixed$"),
    "one curve's sigma short": ({"sigma": "short"}, r"^sigma must hold one value per point \(201\), not 200$"),
}


@pytest.mark.parametrize("keywords, message", REFUSED.values(), ids=REFUSED.keys())
def test_options_that_do_not_go_together_are_refused(keywords, message):
    temperature, counts, sigma = counts_curve()
    keywords = dict(keywords)
    if keywords.get("sigma") == "short":
        keywords["sigma"] = sigma[:-1]
    with pytest.raises(ValueError, match=message):
        tscsim.fit(temperature, counts, rate=0.1, peaks=1, **keywords)

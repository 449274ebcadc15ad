# SPDX-License-Identifier: MIT
"""analyze and fit refuse the curves the command line refuses, with the
command line's message: a file's point is named by its line (from 1), an
array's by its index (from 0)."""

import pytest

import tscsim

TEMPERATURES = [str(250 + k) for k in range(12)]
CURRENTS = [f"{k + 1}e-12" for k in range(12)]


def changed(texts, **at):
    """The texts with those at the given positions (_5=...) replaced."""
    copy = list(texts)
    for key, text in at.items():
        copy[int(key[1:])] = text
    return copy


BELOW_ZERO = "is below 0 K: temperatures must be in kelvin; {p.celsius}"

# The temperatures' and currents' texts, and the message, where {p[k]} names
# point k.
BAD_CURVES = {
    "a temperature below 0 K": (changed(TEMPERATURES, _0="-12.5"), CURRENTS,
                                f"{{p[0]}}: the temperature -12.5 {BELOW_ZERO}"),
    "every temperature below 0 K (Celsius)": ([str(k - 300) for k in range(12)], CURRENTS,
                                              "all temperatures are below 0 K: temperatures must be in kelvin; "
                                              "{p.celsius}"),
    "a temperature that is not a number": (changed(TEMPERATURES, _5="nan"), CURRENTS,
                                           "{p[5]}: the temperature 'nan' is not a finite number"),
    "an infinite last temperature": (changed(TEMPERATURES, _11="inf"), CURRENTS,
                                     "{p[11]}: the temperature 'inf' is not a finite number"),
    "a current that is not a number": (TEMPERATURES, changed(CURRENTS, _5="nan"),
                                       "{p[5]}: the current 'nan' is not a finite number"),
    "an infinite first current": (TEMPERATURES, changed(CURRENTS, _0="-inf"),
                                  "{p[0]}: the current '-inf' is not a finite number"),
    "a temperature lower than the one before": (changed(TEMPERATURES, _6="254"), CURRENTS,
                                                "{p[6]}: the temperature 254 K steps back from 255 K at {p[5]}; {p.advice}"),
    "a temperature equal to the one before": (changed(TEMPERATURES, _6="255"), CURRENTS,
                                              "{p[6]}: the temperature 255 K repeats 255 K at {p[5]}; {p.advice}"),
    "the first fault in order": (changed(TEMPERATURES, _3="nan", _6="1"), changed(CURRENTS, _8="inf"),
                                 "{p[3]}: the temperature 'nan' is not a finite number"),
    "a point's fault before the whole's": (changed(TEMPERATURES[:5], _0="-1", _4="251"), CURRENTS[:5],
                                           "{p[4]}: the temperature 251 K steps back from 253 K at {p[3]}; {p.advice}"),
    "below 0 K before too few": (changed(TEMPERATURES[:5], _0="-1"), CURRENTS[:5],
                                 f"{{p[0]}}: the temperature -1 {BELOW_ZERO}"),
    "seven points": (TEMPERATURES[:7], CURRENTS[:7], "only 7 points: at least 10 are needed"),
    "one point": (TEMPERATURES[:1], CURRENTS[:1], "only 1 point: at least 10 are needed"),
    "no points": ([], [], "no data"),
}


class Places:
    def __init__(self, name):
        self.name = name
        self.advice = ("give --sort" if name == "line" else "give sort=True") + " to sort the points by temperature"
        self.celsius = "for °C give " + ("--celsius" if name == "line" else "celsius=True")

    def __getitem__(self, point):
        return f"line {point + 1}" if self.name == "line" else f"index {point}"


def write_curve(directory, temperatures, currents):
    path = directory / "curve.tsv"
    path.write_text("".join(f"{t}\t{i}\n" for t, i in zip(temperatures, currents)), encoding="utf-8")
    return str(path)


def columns(temperatures, currents):
    return [float(t) for t in temperatures], [float(i) for i in currents]


@pytest.mark.parametrize("temperatures, currents, message", BAD_CURVES.values(), ids=BAD_CURVES.keys())
def test_analyze_refuses_what_the_command_line_refuses(cli, tmp_path, temperatures, currents, message):
    path = write_curve(tmp_path, temperatures, currents)
    stdout, stderr, status = cli("analyze", "--rate", "0.1", path)
    assert (stdout, stderr, status) == ("", f"tscsim-cli analyze: '{path}': {message.format(p=Places('line'))}\n", 1)
    with pytest.raises(ValueError) as raised:
        tscsim.analyze(*columns(temperatures, currents), 0.1)
    assert str(raised.value) == message.format(p=Places("index"))


@pytest.mark.parametrize("temperatures, currents, message", BAD_CURVES.values(), ids=BAD_CURVES.keys())
def test_fit_refuses_what_the_command_line_refuses(cli, tmp_path, temperatures, currents, message):
    path = write_curve(tmp_path, temperatures, currents)
    stdout, stderr, status = cli("fit", "--rate", "0.1", "--peaks", "1", path)
    assert (stdout, stderr, status) == ("", f"tscsim-cli fit: '{path}': {message.format(p=Places('line'))}\n", 1)
    good = columns(TEMPERATURES, CURRENTS)
    with pytest.raises(ValueError) as raised:
        tscsim.fit([(*good, 0.1), (*columns(temperatures, currents), 0.1)], 1)
    assert str(raised.value) == "data[1]: " + message.format(p=Places("index"))


def test_a_curve_from_0_k_is_analysed_by_both_and_fitted_by_neither(cli, tmp_path):
    # The reader takes 0 K; the kinetics of the fit start above it.
    temperatures = [str(k) for k in range(12)]
    currents = [f"{min(k, 11 - k) + 1}e-12" for k in range(12)]
    path = write_curve(tmp_path, temperatures, currents)
    stdout, stderr, status = cli("analyze", "--rate", "0.1", path)
    assert (stderr, status) == ("", 0)
    peaks = tscsim.analyze(*columns(temperatures, currents), 0.1)
    assert [float(row.split("\t")[3]) for row in stdout.splitlines()[1:]] == [peak["Tm_K"] for peak in peaks]
    assert len(peaks) == 1
    message = "temperatures must be finite and above 0 K"
    assert cli("fit", "--rate", "0.1", "--peaks", "1", path) == ("", f"tscsim-cli fit: {message}\n", 1)
    with pytest.raises(ValueError, match=f"^{message}$"):
        tscsim.fit([(*columns(temperatures, currents), 0.1)], 1)


def test_celsius_below_0_k_is_named_as_given(cli, tmp_path):
    celsius = [float(t) - 300 for t in TEMPERATURES]
    kelvin_curve = columns(TEMPERATURES, CURRENTS)
    bad = changed([str(t) for t in celsius], _0="-300")
    path = write_curve(tmp_path, bad, CURRENTS)
    message = "{p[0]}: the temperature -300 °C is below 0 K"
    assert cli("analyze", "--celsius", path) == ("", f"tscsim-cli analyze: '{path}': "
                                                 + message.format(p=Places("line")) + "\n", 1)
    with pytest.raises(ValueError) as raised:
        tscsim.fit([([float(t) for t in bad], kelvin_curve[1], 0.1)], 1, celsius=True)
    assert str(raised.value) == "data[0]: " + message.format(p=Places("index"))

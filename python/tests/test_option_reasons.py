# SPDX-License-Identifier: MIT
"""A bad option value is refused with one reason whichever front end is
given it: the command line prints "tscsim-cli CMD: " and its option's name
before it (exit 2), the module raises ValueError with its keyword's name
before it."""

import os

import numpy as np
import pytest

import tscsim

GOOD = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "rate-0.1.tsv")
TEMPERATURE = np.arange(250.0, 471.0)
CURRENT = tscsim.simulate([{"E": 0.8, "nu": 1e9, "Nt": 1e12}], start=250, end=470, step=1).current

# command, command-line arguments and the name before the reason, keywords
# and the name before the reason, the reason.
CASES = [
    ("analyze", ["--smooth", "0"], "--smooth ", {"smooth": 0}, "smooth ", "must be above 0 K, not 0"),
    ("analyze", ["--smooth", "-0.25"], "--smooth ", {"smooth": -0.25}, "smooth ", "must be above 0 K, not -0.25"),
    ("analyze", ["--min-height", "1.5"], "--min-height ", {"min_height": 1.5}, "min_height ",
     "takes a fraction of the largest peak between 0 and 1, not 1.5"),
    ("analyze", ["--min-height", "0"], "--min-height ", {"min_height": 0}, "min_height ",
     "takes a fraction of the largest peak between 0 and 1, not 0"),
    ("analyze", ["--prominence", "1"], "--prominence ", {"prominence": 1}, "prominence ",
     "takes a fraction of the peak's height between 0 and 1, not 1"),
    ("analyze", ["--prominence", "-0.5"], "--prominence ", {"prominence": -0.5}, "prominence ",
     "takes a fraction of the peak's height between 0 and 1, not -0.5"),
    ("analyze", ["--rate", "0"], "--rate ", {"rate": 0}, "rate ", "must be above 0 K/s, not 0"),
    ("analyze", ["--rate", "-2.5"], "--rate ", {"rate": -2.5}, "rate ", "must be above 0 K/s, not -2.5"),
    ("analyze", ["--area", "0"], "--area ", {"area": 0}, "area ", "must be above 0 cm2, not 0"),
    ("analyze", ["--background", "cubic"], "--background ", {"background": "cubic"}, "background ",
     "takes none, linear or exponential, not 'cubic'"),
    ("fit", ["--peaks", "0"], "--peaks ", {"peaks": 0}, "peaks ", "takes a whole number from 1 to 20, not 0"),
    ("fit", ["--peaks", "21"], "--peaks ", {"peaks": 21}, "peaks ", "takes a whole number from 1 to 20, not 21"),
    ("fit", ["--max-iterations", "0"], "--max-iterations ", {"max_iterations": 0}, "max_iterations ",
     "takes a whole number from 1 to 100000, not 0"),
    ("fit", ["--max-iterations", "100001"], "--max-iterations ", {"max_iterations": 100001}, "max_iterations ",
     "takes a whole number from 1 to 100000, not 100001"),
    ("fit", ["--area", "-1"], "--area ", {"area": -1}, "area ", "must be above 0 cm2, not -1"),
    ("fit", ["--smooth", "0"], "--smooth ", {"smooth": 0}, "smooth ", "must be above 0 K, not 0"),
    ("fit", ["--prominence", "0"], "--prominence ", {"prominence": 0}, "prominence ",
     "takes a fraction of the peak's height between 0 and 1, not 0"),
    ("fit", ["--kinetics", "third"], "--kinetics ", {"kinetics": "third"}, "kinetics ",
     "takes first, second, general, mixed or otor, not 'third'"),
    ("fit", ["--background", "quadratic"], "--background ", {"background": "quadratic"}, "background ",
     "takes none, linear or exponential, not 'quadratic'"),
    ("fit", ["--fix", "E=0.01"], "--fix E=0.01: ", {"fix": {"E": 0.01}}, "fix 'E': ",
     "E 0.01 is outside 0.05 to 5 eV"),
    ("fit", ["--fix", "nu=1e30"], "--fix nu=1e30: ", {"fix": {"nu": 1e30}}, "fix 'nu': ",
     "nu 1e+30 is outside 1 to 1e+25 s⁻¹"),
    ("fit", ["--kinetics", "general", "--fix", "b=9"], "--fix b=9: ", {"kinetics": "general", "fix": {"b": 9}},
     "fix 'b': ", "b 9 is outside 0.5 to 3"),
    ("fit", ["--fix", "b=2"], "--fix b=2: ", {"fix": {"b": 2}}, "fix 'b': ", "the key is E, nu, n0"),
    ("fit", ["--fix", "N=1e12"], "--fix N=1e12: ", {"fix": {"N": 1e12}}, "fix 'N': ", "the key is E, nu, n0"),
    ("fit", ["--kinetics", "mixed", "--free", "N"], "--free N ", {"kinetics": "mixed", "free": ["N"]}, "free=['N'] ",
     "is for the second, general and OTOR orders, which read N, not for mixed"),
    ("fit", ["--fix", "2:E=1"], "--fix 2:E=1: ", {"fix": {(2, "E"): 1}}, "fix (2, 'E'): ",
     "the peak is a number from 1 to 1"),
    ("fit", ["--fix", "nu=-1"], "--fix nu=-1: ", {"fix": {"nu": -1}}, "fix 'nu': ", "nu must be above 0"),
    ("fit", ["--peaks", "2", "--fix", "E=1", "--fix", "2:E=1"], "--fix 2:E=1: ",
     {"peaks": 2, "fix": {"E": 1, (2, "E"): 1}}, "fix (2, 'E'): ", "E of peak 2 is fixed twice"),
    ("fit", ["--starts", "0"], "--starts ", {"starts": 0}, "starts ", "takes a whole number from 1 to 1000, not 0"),
    ("fit", ["--peaks", "3-1"], "--peaks ", {"peaks": (3, 1)}, "peaks ",
     "takes MIN-MAX with 1 <= MIN <= MAX <= 20, not 3-1"),
    ("fit", ["--peaks", "auto", "--fix", "E=1"], "--fix E=1: ", {"peaks": "auto", "fix": {"E": 1}}, "fix 'E': ",
     "a value is held only in a fit of one number of peaks"),
    ("fit", ["--distribution", "bogus"], "--distribution ", {"distribution": "bogus"}, "distribution ",
     "takes gauss or exp, not 'bogus'"),
    ("fit", ["--kinetics", "second", "--distribution", "gauss"], "--distribution ",
     {"kinetics": "second", "distribution": "gauss"}, "distribution ",
     "is for the first and general orders, not for second"),
    ("fit", ["--fix", "sigma=0.05"], "--fix sigma=0.05: ", {"fix": {"sigma": 0.05}}, "fix 'sigma': ",
     "the key is E, nu, n0"),
    ("fit", ["--distribution", "exp", "--fix", "sigma=0.05"], "--fix sigma=0.05: ",
     {"distribution": "exp", "fix": {"sigma": 0.05}}, "fix 'sigma': ", "the key is E, nu, n0 or width"),
    ("fit", ["--distribution", "gauss", "--fix", "sigma=0.6"], "--fix sigma=0.6: ",
     {"distribution": "gauss", "fix": {"sigma": 0.6}}, "fix 'sigma': ", "the spread's width 0.6 is outside 1e-04 to 0.5 eV"),
]


@pytest.mark.parametrize("command, arguments, option, keywords, keyword, reason", CASES,
                         ids=[" ".join([c[0], *c[1]]) for c in CASES])
def test_one_reason_for_both_front_ends(cli, command, arguments, option, keywords, keyword, reason):
    if command == "analyze":
        stdout, stderr, status = cli("analyze", *arguments, GOOD)
        call = lambda: tscsim.analyze(TEMPERATURE, CURRENT, **keywords)
    else:
        peaks = [] if "--peaks" in arguments else ["--peaks", "1"]
        stdout, stderr, status = cli("fit", *peaks, *arguments, GOOD + "@0.1")
        call = lambda: tscsim.fit([(TEMPERATURE, CURRENT, 0.1)], **{"peaks": 1, **keywords})
    assert (stdout, stderr, status) == ("", f"tscsim-cli {command}: {option}{reason}\n", 2)
    with pytest.raises(ValueError) as raised:
        call()
    assert str(raised.value) == keyword + reason


@pytest.mark.parametrize("typed, given, numbers", [("0.1,0.05", (0.1, 0.05), "0.1,0.05"), ("0,10%", (0, 0.1), "0,0.1")],
                         ids=["0.1,0.05", "0,10%"])
def test_initial_rise_names_what_each_front_end_was_given(cli, typed, given, numbers):
    """One reason; the command line quotes the text as typed, Python the numbers."""
    reason = "takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not "
    stdout, stderr, status = cli("analyze", "--initial-rise", typed, GOOD)
    assert (stdout, stderr, status) == ("", f"tscsim-cli analyze: --initial-rise {reason}'{typed}'\n", 2)
    with pytest.raises(ValueError) as raised:
        tscsim.analyze(TEMPERATURE, CURRENT, initial_rise=given)
    assert str(raised.value) == "initial_rise " + reason + numbers

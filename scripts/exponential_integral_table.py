#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes tests/data/exponential_integral_reference.tsv, the reference values
of exp(x) E2(x) that tests/kinetics/exponential_integral_test.cpp holds
kinetics/exponential_integral.cpp to. Computed in 50-digit arithmetic; needs
python3-mpmath for writing the table only (the test reads the table):

    python3 scripts/exponential_integral_table.py > tests/data/exponential_integral_reference.tsv

x is the argument E/kT of kinetics/trap_curve.cpp: from the least double to
1e300, densest where TSC lives (0.5 to 1000) and around x = 2, where the series
gives way to the continued fraction (and x = 1, where it did). Each x is a
double, written as a hex float so that it is read back exactly.
"""
import math

import mpmath as mp

mp.mp.dps = 50
DIGITS = 25


def log_spaced(lo, hi, per_decade):
    first, last = math.log10(lo), math.log10(hi)
    count = int(round((last - first) * per_decade))
    return [10 ** (first + (last - first) * i / count) for i in range(count + 1)]


def arguments():
    xs = set()
    xs.update(log_spaced(1e-300, 1e300, 1))        # the whole range of E/kT
    xs.update(log_spaced(1e-8, 1e8, 10))
    xs.update(log_spaced(0.5, 1000, 400))          # where TSC lives
    # Where the series gives way to the continued fraction (x = 2; x = 1
    # before), and the doubles next to either.
    for switch in (1.0, 2.0):
        xs.update(switch * (0.9 + 0.2 * i / 400) for i in range(401))
        below, above = switch, switch
        xs.add(switch)
        for _ in range(20):
            below, above = math.nextafter(below, 0), math.nextafter(above, 4)
            xs.update((below, above))
    # The ends: the least double, the least normal one, and 1e300, past which
    # exp(x) E2(x) ~ 1/x falls towards the subnormals.
    xs.update((5e-324, 2.2250738585072014e-308, 1e300))
    return sorted(xs)


def scaled_e2(x):
    return mp.exp(x) * mp.expint(2, x)


def check_identity(x):
    # E2(x) = exp(-x) - x E1(x) (Abramowitz & Stegun 5.1.14), with digits
    # to spare for its cancellation at large x.
    with mp.workdps(mp.mp.dps + 20 + int(x / 2.3)):
        other = 1 - x * mp.exp(x) * mp.e1(x)
    assert abs(other / scaled_e2(x) - 1) < mp.mpf(10) ** (-40), x


def main():
    print("# x (hex float)\texp(x) E2(x), %d significant digits" % DIGITS)
    for x in arguments():
        exact = mp.mpf(x)  # the double itself, no rounding
        if 1e-8 <= x <= 1e3:
            check_identity(exact)
        print("%s\t%s" % (x.hex(), mp.nstr(scaled_e2(exact), DIGITS, min_fixed=1, max_fixed=0)))


if __name__ == "__main__":
    main()

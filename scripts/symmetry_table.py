#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the table of Chen's symmetry factor mu_g against the kinetic order b
used by analysis/peak_energies.h: general-order glow peaks (Garlick and Gibson
1948, May and Partridge 1964) whose maximum lies at E/kTm = 30, with the
integral of exp(-E/kT) in closed form, T E_2(E/kT), and the half-maximum
temperatures found by bisection in 40-digit arithmetic. Needs python3-mpmath.
"""
import mpmath as mp

mp.mp.dps = 40
K = mp.mpf('8.617333262e-5')  # eV/K
U_AT_PEAK = 30


def symmetry(b, u=U_AT_PEAK):
    energy = mp.mpf(1)
    tm = energy / (K * u)
    integral = lambda t: t * mp.expint(2, energy / (K * t))
    slope = energy / (K * tm**2)
    if b == 1:
        # s / beta that puts the maximum of exp(-E/kT - (s/beta) F(T)) at tm
        rate = slope * mp.e**u
        log_current = lambda t: -energy / (K * t) - rate * integral(t)
    else:
        rate = slope / (b * mp.e**(-u) - (b - 1) * integral(tm) * slope)

        def log_current(t):
            bracket = 1 + (b - 1) * rate * integral(t)
            if bracket <= 0:
                return -mp.inf
            return -energy / (K * t) - b / (b - 1) * mp.log(bracket)

    half = log_current(tm) - mp.log(2)

    def crossing(lo, hi, rising):
        for _ in range(200):
            mid = (lo + hi) / 2
            if (log_current(mid) < half) == rising:
                lo = mid
            else:
                hi = mid
        return (lo + hi) / 2

    t1 = crossing(tm * mp.mpf('0.8'), tm, True)
    t2 = crossing(tm, tm * mp.mpf('1.2'), False)
    return (t2 - tm) / (t2 - t1)


for i in range(24):
    b = mp.mpf(7 + i) / 10
    print('    {%.1f, %.5f},' % (float(b), float(symmetry(b))))

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the coefficients of the rational form of exp(x) E2(x) above x = 2
that kinetics/exponential_integral.cpp evaluates, as C++ arrays to paste
there. Computed in 60-digit arithmetic; needs python3-mpmath:

    python3 scripts/exponential_integral_rational.py

With t = 1/x in (0, 1/2], g(t) = x exp(x) E2(x) = integral from 0 to
infinity of exp(-u) / (1 + t u)^2 du is smooth from g(0) = 1 on, and
P(t) / Q(t) of degrees 10 and 10 (Q(0) = 1) meets it to a few thousandths
of DBL_EPSILON: fitted by linearised least squares (Sanathanan-Koerner:
P - g Q weighted by 1 / (g Q) of the last round) at Chebyshev nodes, the
weights sharpened towards the minimax error by Lawson's rule (each weight
times its point's error), and checked on a denser grid than the nodes.
It is printed about the continued fraction's first level 1 / (x + 2):
exp(x) E2(x) = (1 + t M(t) / Q(t)) / (x + 2), M = ((1 + 2 t) P - Q) / t,
where the correction t M / Q is at most 0.11 (at x = 2), so that the
roundings of its evaluation reach the value at a ninth of their size.
Takes some ten seconds; clang-format lays the arrays out once pasted.
"""
import mpmath as mp

mp.mp.dps = 60
LEAST_X = 2
DEGREE = 10
NODES = 12 * DEGREE + 20
ROUNDS = 40


def g(t):
    if t == 0:
        return mp.mpf(1)
    x = 1 / t
    return x * mp.exp(x) * mp.expint(2, x)


def polynomial(coefficients, t):
    return mp.polyval(coefficients[::-1], t)


def solve_round(ts, gs, weights, last_q):
    # Unknowns p0 ... pm, q1 ... qm (q0 = 1); each row is (P - g Q) / (g Q_last).
    m = DEGREE
    a = mp.matrix(len(ts), 2 * m + 1)
    b = mp.matrix(len(ts), 1)
    for i, t in enumerate(ts):
        s = weights[i] / (gs[i] * last_q[i])
        for j in range(m + 1):
            a[i, j] = s * t**j
        for j in range(m):
            a[i, m + 1 + j] = -s * gs[i] * t ** (j + 1)
        b[i] = s * gs[i]
    solution, _ = mp.qr_solve(a, b)
    p = [solution[j] for j in range(m + 1)]
    q = [mp.mpf(1)] + [solution[m + 1 + j] for j in range(m)]
    return p, q


def fit():
    most_t = mp.mpf(1) / LEAST_X
    ts = [most_t * (1 - mp.cos(mp.pi * (i + mp.mpf(1) / 2) / NODES)) / 2 for i in range(NODES)]
    gs = [g(t) for t in ts]
    weights = [mp.mpf(1)] * NODES
    last_q = [mp.mpf(1)] * NODES
    best = None
    for _ in range(ROUNDS):
        p, q = solve_round(ts, gs, weights, last_q)
        errors = [polynomial(p, t) / polynomial(q, t) / gs[i] - 1 for i, t in enumerate(ts)]
        last_q = [polynomial(q, t) for t in ts]
        worst = max(abs(e) for e in errors)
        if best is None or worst < best[0]:
            best = (worst, p, q)
        total = sum(weights[i] * abs(errors[i]) for i in range(NODES))
        weights = [weights[i] * abs(errors[i]) / total * NODES for i in range(NODES)]
    _, p, q = best
    dense = max(abs(polynomial(p, t) / polynomial(q, t) / g(t) - 1) for t in mp.linspace(0, most_t, 2001))
    return p, q, dense


def cpp_array(name, coefficients):
    values = ",\n    ".join(repr(float(c)) for c in coefficients)
    return f"constexpr std::array<double, {len(coefficients)}> {name} = {{\n    {values}}};"


def main():
    p, q, dense = fit()
    eps = mp.mpf(2) ** -52
    # (1 + 2 t) P - Q = (p0 - 1) + t M(t): p0 - 1, some 1e-18, is left out.
    assert abs(p[0] - 1) < mp.mpf(10) ** -17, p[0]
    padded_p, padded_q = p + [0], q + [0]
    correction = [padded_p[k] + 2 * p[k - 1] - padded_q[k] for k in range(1, DEGREE + 2)]
    print(f"// (1 + t M(t) / Q(t)) / (x + 2), t = 1/x, x > {LEAST_X}: within {mp.nstr(dense / eps, 3)} eps of")
    print("// exp(x) E2(x) (scripts/exponential_integral_rational.py), lowest power first.")
    print(cpp_array("kCorrectionNumerator", correction))
    print(cpp_array("kDenominator", q))


if __name__ == "__main__":
    main()

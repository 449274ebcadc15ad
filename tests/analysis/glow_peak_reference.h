// SPDX-License-Identifier: MIT
#pragma once
// Glow peaks of general-order kinetics (first order at b = 1) computed
// straight from their integrated form, with the integral of exp(-E/kT) by
// Gauss-Legendre quadrature in x87 extended precision: the reference the
// peak analysis is checked against, sharing nothing with the kinetics
// engine.

#include <vector>

namespace tsc::testing {

inline constexpr long double kReferenceBoltzmann = 8.617333262e-5L;  // eV/K
inline constexpr long double kReferenceCharge = 1.602176634e-19L;    // C

struct GlowPeak {
    long double energy = 1;        // E, eV
    long double frequency = 1e12;  // s = s' n0^(b-1), 1/s
    long double order = 1;         // b
    long double filled = 1e10;     // n0, cm^-2 (over an area of 1 cm^2)
    long double rate = 1;          // beta, K/s
    long double start = 300;       // K: the heating starts here with the trap full
};

// The integral of exp(-E/kT) dT from `from` to `to`, K.
long double boltzmannIntegral(long double energy, long double from, long double to);

// n / n0 at T.
long double remainingShare(const GlowPeak& peak, long double temperature);

// ln of the current (A) at T; -infinity once a peak of order below 1 has
// emptied.
long double logCurrent(const GlowPeak& peak, long double temperature);

// The currents (A) at ascending temperatures, none below the start.
std::vector<double> glowCurrents(const GlowPeak& peak, const std::vector<double>& temperatures);

// Where d ln I / dT = 0 between lo and hi, by bisection.
double exactPeak(const GlowPeak& peak, double lo, double hi);

// Where a first-order peak of this E, s and beta would lie, ignoring the
// emptying before it: where to start the heating.
double roughPeak(const GlowPeak& peak);

// The whole charge the trap holds, C.
inline long double fullCharge(const GlowPeak& peak) { return kReferenceCharge * peak.filled; }

}  // namespace tsc::testing

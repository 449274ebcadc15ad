// SPDX-License-Identifier: MIT
#pragma once
// A peak described by what a curve pins well: where its maximum lies, how
// high it is, and its energy. A first-order peak heated at beta from T0
// with all its traps full there has its maximum where
//   beta E / (k Tm^2) = nu exp(-E / k Tm),
// and there I = q S n0 nu exp(-E/kTm) exp(-D), D = (nu/beta) F(Tm) with
// F(T) = integral of exp(-E/kT') from T0 to T; by the condition
//   Im = q S n0 beta E / (k Tm^2) exp(-D),
//   D = x e^x E2(x) - (T0/Tm) x e^(x - x0) e^x0 E2(x0),  x = E/kTm, x0 = E/kT0,
// which is about 1 - 2/x for T0 well below Tm. The other orders use the
// same relation: a start or a nudge, not a result.

#include "fit/glow_fit.h"

namespace tsc::fit {

struct PeakMaximum {
    double temperature;  // Tm, K
    double current;      // Im, A
    double energy;       // E, eV
};

// The heating a maximum belongs to: the first curve's rate, first
// temperature and the electrode area.
struct MaximumFrame {
    double rate;   // K/s
    double start;  // T0, K
    double area;   // cm^2
};

// E, log10(nu) and n0 of the first-order peak with that maximum; the order
// parameter is 0. Throws std::invalid_argument unless Tm > T0, Im > 0 and
// E > 0.
PeakValues peakValuesOf(const PeakMaximum& maximum, const MaximumFrame& frame);

// Where the first-order peak of `values` has its maximum, and its height
// there. Throws std::invalid_argument for E or n0 not above 0 and
// std::domain_error when the maximum lies not above T0.
PeakMaximum peakMaximumOf(const PeakValues& values, const MaximumFrame& frame);

// E kept where glow peaks have it: E/kTm from 20 to 60, nu from about
// 10^7 to 10^24 1/s at 1 K/s. A width measured on merged peaks gives far
// less.
double plausibleEnergy(double energy, double temperature);

// The full width at half maximum of a first-order peak, K, by Chen's
// relation E = 2.52 k Tm^2 / w - 2 k Tm, and E from a width by the same.
double firstOrderWidth(double energy, double temperature);
double firstOrderEnergy(double width, double temperature);

}  // namespace tsc::fit

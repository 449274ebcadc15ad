// SPDX-License-Identifier: MIT
#pragma once
// Trap depth and kinetic order from a peak's shape: Chen's peak-shape
// energies and the order that gives a peak its symmetry factor.

#include <array>

#include "analysis/peak_analysis.h"

namespace tsc::analysis {

// Chen (1969, J. Electrochem. Soc. 116, 1254), as tabulated in Chen and
// McKeever (1997, "Theory of thermoluminescence and related phenomena"):
// E_a = c_a k Tm^2 / a - b_a 2 k Tm for a = tau (Tm - T1), delta (T2 - Tm)
// and omega (T2 - T1), with c_a and b_a interpolated linearly in mu_g
// between first order (mu_g = 0.42) and second order (mu_g = 0.52).
// All NaN unless T1 < Tm < T2, all finite.
PeakShapeEnergies chenPeakShapeEnergies(double peakTemperature, double halfMaxLow, double halfMaxHigh);

// The sample standard deviation of the three energies (n - 1 = 2): how far
// the peak's shape disagrees with itself. NaN where they are.
double peakShapeSpread(const PeakShapeEnergies& energies);

struct OrderSymmetry {
    double order;     // b
    double symmetry;  // mu_g of a general-order peak of that b
};

// mu_g = (T2 - Tm) / (T2 - T1) of general-order peaks (Garlick and Gibson
// 1948; May and Partridge 1964) with their maximum at E/kTm = 30, from
// scripts/symmetry_table.py. Across E/kTm = 25 to 40 mu_g moves by about
// +0.003 / -0.004, which is about 0.03 in b near first order and 0.06 near
// second.
inline constexpr std::array<OrderSymmetry, 24> kSymmetryByOrder{{
    {0.7, 0.36524}, {0.8, 0.38525}, {0.9, 0.40280}, {1.0, 0.41840}, {1.1, 0.43243}, {1.2, 0.44516},
    {1.3, 0.45680}, {1.4, 0.46752}, {1.5, 0.47745}, {1.6, 0.48669}, {1.7, 0.49533}, {1.8, 0.50343},
    {1.9, 0.51107}, {2.0, 0.51828}, {2.1, 0.52510}, {2.2, 0.53158}, {2.3, 0.53774}, {2.4, 0.54362},
    {2.5, 0.54923}, {2.6, 0.55460}, {2.7, 0.55974}, {2.8, 0.56468}, {2.9, 0.56942}, {3.0, 0.57398},
}};

// The order b whose peak has the symmetry factor mu_g, interpolated linearly
// in kSymmetryByOrder; NaN outside the table (b below 0.7 or above 3).
double orderFromSymmetry(double symmetryFactor);

}  // namespace tsc::analysis

// SPDX-License-Identifier: MIT
#pragma once
// The exponential background of a glow curve, A + B exp((T - Tref) / C),
// by least squares through the points at its two ends: a dark level with
// the incandescence that rises at the hot end (C > 0), or a background that
// decays from the cold end (C < 0). A and B are linear for a given C, so
// the sum of squares is minimised over C alone (variable projection): a
// scan of 1/C, then golden sections about the best of it.

#include <vector>

namespace tsc::analysis {

// The least and greatest |C| tried, K: steeper than 1 K is no background,
// and beyond 1000 K the exponential is a straight line over any curve.
inline constexpr double kBackgroundScaleLeast = 1;
inline constexpr double kBackgroundScaleMost = 1000;

struct ExponentialBackground {
    double level;      // A
    double amplitude;  // B, at Tref
    double scale;      // C, K; Tref is the last temperature for C > 0, else the first
    double reference;  // Tref, K
    double at(double temperature) const;
};

// Through the points (temperatures[i], currents[i]) given; needs 3 or more
// with two distinct temperatures at least, else throws
// std::invalid_argument.
ExponentialBackground fitExponentialBackground(const std::vector<double>& temperatures,
                                               const std::vector<double>& currents, double first, double last);

}  // namespace tsc::analysis

// SPDX-License-Identifier: MIT
#pragma once
// The Bucci-Fieschi method (Bucci and Fieschi 1964; Bucci, Fieschi and
// Guidi 1966): a depolarisation peak's relaxation time at each temperature
// from the current and the charge still to come, tau(T) = Q(T) / I(T), and
// E and tau0 from the straight line ln tau = ln tau0 + E / kT.

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace tsc::analysis {

// Of Im, the lowest current on the low side whose point enters the line.
inline constexpr double kBucciFieschiLowest = 0.05;

// The points the line is fitted to, fractions of Im on the low side:
// 0 < lowest < highest <= 1 (analysis/analysis_option_fault.h checks it).
struct BucciFieschiRange {
    double lowest = kBucciFieschiLowest;
    double highest = 1;
};

struct BucciFieschi {
    double energy = std::numeric_limits<double>::quiet_NaN();    // eV: k times the slope
    double energySd = std::numeric_limits<double>::quiet_NaN();  // eV: k times its standard error
    double tau0 = std::numeric_limits<double>::quiet_NaN();      // s: exp(intercept); NaN without a rate
    // The points, 1/T (1/K) and ln(tau / s) (ln(Q / I / K) without a rate),
    // and the line ln tau = intercept + slope / T, for a figure of it.
    std::vector<double> inverseTemperatures;
    std::vector<double> logTimes;
    double slope = std::numeric_limits<double>::quiet_NaN();      // K: E/k
    double intercept = std::numeric_limits<double>::quiet_NaN();  // ln(tau0 / s)
};

// The peak at `top` within the span from `first` to `last` of the
// temperatures t (K) and currents y (background subtracted). Q(T) is
// (1/beta) times the trapezoid integral of y from T to the span's end: a
// neighbour's low tail inside the span adds to it and this peak's tail
// beyond the valley is left out, both most felt at the top, where Q is
// smallest. The line is fitted by least squares to the points of the low
// side within `range`: going down from the top, the points while the
// current stays at range.lowest of Im or more; of them, those at
// range.highest or less, the top itself with a highest of 1 (5 % of Im to
// the top by default); at least kFewestRiseRows (else all NaN). Without
// `rate` E stands and tau0 is NaN. For a first-order trap peak the same
// line gives E and the frequency factor as 1/tau0.
BucciFieschi bucciFieschi(std::span<const double> t, std::span<const double> y, std::size_t top, std::size_t first,
                          std::size_t last, double peakCurrent, std::optional<double> rate,
                          BucciFieschiRange range = {});

}  // namespace tsc::analysis

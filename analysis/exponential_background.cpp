// SPDX-License-Identifier: MIT
#include "analysis/exponential_background.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace tsc::analysis {
namespace {

struct Projection {
    long double level = 0;
    long double amplitude = 0;
    long double squares = std::numeric_limits<long double>::infinity();
};

// A and B by least squares for the rate u = 1/C, with x = T - Tref <= 0 for
// u > 0 and >= 0 for u < 0, so that every exponential lies in (0, 1].
Projection project(const std::vector<double>& t, const std::vector<double>& y, long double rate, double reference)
{
    long double n = 0, se = 0, see = 0, sy = 0, sey = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const long double e = std::exp(rate * (t[i] - reference));
        n += 1;
        se += e;
        see += e * e;
        sy += y[i];
        sey += e * y[i];
    }
    const long double determinant = n * see - se * se;
    Projection p;
    if (!(determinant > 1e-24L * n * see))  // the exponential is flat over the points
        return p;
    p.level = (see * sy - se * sey) / determinant;
    p.amplitude = (n * sey - se * sy) / determinant;
    p.squares = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const long double r = y[i] - p.level - p.amplitude * std::exp(rate * (t[i] - reference));
        p.squares += r * r;
    }
    return p;
}

struct Side {
    double sign;  // of u
    double reference;
};

// The best rate of one sign: a scan of ln|u| over its range, refined by
// golden sections between the neighbours of the scan's best.
std::pair<long double, Projection> bestOfSide(const std::vector<double>& t, const std::vector<double>& y, Side side)
{
    constexpr int kScan = 120;
    const long double low = std::log(1.0L / kBackgroundScaleMost);
    const long double high = std::log(1.0L / kBackgroundScaleLeast);
    const auto squaresAt = [&](long double logRate) {
        return project(t, y, side.sign * std::exp(logRate), side.reference).squares;
    };
    int best = 0;
    long double bestSquares = std::numeric_limits<long double>::infinity();
    for (int k = 0; k <= kScan; ++k) {
        const long double s = squaresAt(low + (high - low) * k / kScan);
        if (s < bestSquares) {
            bestSquares = s;
            best = k;
        }
    }
    long double a = low + (high - low) * std::max(best - 1, 0) / kScan;
    long double b = low + (high - low) * std::min(best + 1, kScan) / kScan;
    const long double golden = (std::sqrt(5.0L) - 1) / 2;
    long double c = b - golden * (b - a), d = a + golden * (b - a);
    long double sc = squaresAt(c), sd = squaresAt(d);
    for (int step = 0; step < 200 && b - a > 1e-13L; ++step) {
        if (sc < sd) {
            b = d, d = c, sd = sc;
            c = b - golden * (b - a), sc = squaresAt(c);
        } else {
            a = c, c = d, sc = sd;
            d = a + golden * (b - a), sd = squaresAt(d);
        }
    }
    const long double rate = side.sign * std::exp((a + b) / 2);
    return {rate, project(t, y, rate, side.reference)};
}

}  // namespace

double ExponentialBackground::at(double temperature) const
{
    return static_cast<double>(level + amplitude * std::exp((static_cast<long double>(temperature) - reference) /
                                                            static_cast<long double>(scale)));
}

ExponentialBackground fitExponentialBackground(const std::vector<double>& temperatures,
                                               const std::vector<double>& currents, double first, double last)
{
    if (temperatures.size() != currents.size() || temperatures.size() < 3)
        throw std::invalid_argument("an exponential background needs at least 3 points at the curve's ends");
    const auto [rising, risingFit] = bestOfSide(temperatures, currents, {1, last});
    const auto [falling, fallingFit] = bestOfSide(temperatures, currents, {-1, first});
    if (!std::isfinite(static_cast<double>(risingFit.squares)) &&
        !std::isfinite(static_cast<double>(fallingFit.squares)))
        throw std::invalid_argument("an exponential background needs points at two temperatures at least");
    const bool rises = risingFit.squares <= fallingFit.squares;
    const Projection& p = rises ? risingFit : fallingFit;
    const long double rate = rises ? rising : falling;
    return {static_cast<double>(p.level), static_cast<double>(p.amplitude), static_cast<double>(1 / rate),
            rises ? last : first};
}

}  // namespace tsc::analysis

// SPDX-License-Identifier: MIT
#include "figure/nice_ticks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tsc::figure {
namespace {

// A bound a rounding error past a multiple of the step still counts as on it,
// so that [0, 1] in steps of 0.1 ends at 1, not 1.1.
constexpr double kOnTick = 1e-9;

constexpr double kLargest = std::numeric_limits<double>::max();

// The finest step the doubles near a range still tell apart from one tick to
// the next, as a fraction of the range's largest magnitude; and the finest
// at all, since the subnormals' spacing would show in a finer step's
// multiples (and their labels) by more than a rounding error.
constexpr double kFinestRelative = 0x1p-50;
constexpr double kFinestStep = 1e-314;

}  // namespace

double niceStep(double span, int target)
{
    const double raw = span / std::max(target, 1);
    if (raw < std::numeric_limits<double>::min()) {
        // Among the subnormals a power of ten and its multiples round
        // coarsely: work them out in extended precision and round once.
        const long double power = std::pow(10.0L, std::floor(std::log10(static_cast<long double>(raw))));
        const long double mantissa = raw / power;
        const long double multiple = mantissa < std::sqrt(2.0L)    ? 1
                                     : mantissa < std::sqrt(10.0L) ? 2
                                     : mantissa < std::sqrt(50.0L) ? 5
                                                                   : 10;
        return static_cast<double>(multiple * power);
    }
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    // Thresholds at the geometric means of neighbouring steps.
    if (mantissa < std::sqrt(2.0))
        return power;
    if (mantissa < std::sqrt(10.0))
        return 2 * power;
    if (mantissa < std::sqrt(50.0))
        return 5 * power;
    return 10 * power;
}

std::vector<double> niceTicks(double lo, double hi, int target)
{
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return {};
    if (hi < lo)
        std::swap(lo, hi);
    if (hi == lo) {
        const double half = lo == 0 ? 1.0 : std::abs(lo) / 2;
        lo = std::max(lo - (lo == 0 ? 0 : half), -kLargest);
        hi = std::min(hi + half, kLargest);
    }
    target = std::max(target, 1);
    const double magnitude = std::max(std::abs(lo), std::abs(hi));
    const double finest = std::max(magnitude * kFinestRelative, kFinestStep) * target;
    const double span = hi - lo;
    // Past the largest double, from a tenth of the span.
    double step =
        std::isfinite(span) ? niceStep(std::max(span, finest), target) : 10 * niceStep(hi / 10 - lo / 10, target);
    if (!std::isfinite(step))  // 2 or 5 times 10^308
        step = 1e308;
    // Beyond the largest double no tick can stand: the range is then
    // covered as far as ticks can go.
    const double lowest = std::ceil(-kLargest / step);
    const double highest = std::floor(kLargest / step);
    const double first = std::max(std::floor(lo / step + kOnTick), lowest);
    const double last = std::min(std::ceil(hi / step - kOnTick), highest);
    std::vector<double> ticks;
    ticks.reserve(static_cast<std::size_t>(last - first + 1));
    // Each tick is its index times the step, so no error accumulates.
    for (double i = first; i <= last; ++i)
        ticks.push_back(i * step);
    return ticks;
}

}  // namespace tsc::figure

// SPDX-License-Identifier: MIT
#include "figure/nice_ticks.h"

#include <algorithm>
#include <cmath>

namespace tsc::figure {
namespace {

// A bound a rounding error past a multiple of the step still counts as on it,
// so that [0, 1] in steps of 0.1 ends at 1, not 1.1.
constexpr double kOnTick = 1e-9;

}  // namespace

double niceStep(double span, int target)
{
    const double raw = span / std::max(target, 1);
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
        lo -= lo == 0 ? 0 : half;
        hi += half;
    }
    const double step = niceStep(hi - lo, target);
    const auto first = static_cast<long long>(std::floor(lo / step + kOnTick));
    const auto last = static_cast<long long>(std::ceil(hi / step - kOnTick));
    std::vector<double> ticks;
    ticks.reserve(static_cast<std::size_t>(last - first + 1));
    // Each tick is its index times the step, so no error accumulates.
    for (long long i = first; i <= last; ++i)
        ticks.push_back(static_cast<double>(i) * step);
    return ticks;
}

}  // namespace tsc::figure

// SPDX-License-Identifier: MIT
#include "chart/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tsc {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// The power of ten at or just below `value` (> 0); 0 or inf at the ends of the range.
double powerOfTenBelow(double value)
{
    double power = std::pow(10.0, std::floor(std::log10(value)));
    // log10 may be off by one at exact powers.
    if (power > value)
        power /= 10;
    else if (power * 10 <= value)
        power *= 10;
    return power;
}

}  // namespace

std::optional<ValueRange> automaticAxisRange(const std::optional<ValueRange>& values)
{
    if (!values)
        return std::nullopt;
    ValueRange range = *values;
    if (range.min == range.max) {
        const double v = range.min;
        const double half = std::max(1.0, std::fabs(v) / 1e6);
        // Near the largest doubles an end would overflow: it stays the largest.
        range = {std::max(v - half, -kLargest), std::min(v + half, kLargest)};
    }
    if (!std::isfinite(range.max - range.min)) {
        range.min = std::max(range.min, -kLargest / 2);
        range.max = std::min(range.max, kLargest / 2);
    }
    return range;
}

std::optional<double> niceStepAtLeast(double minimum)
{
    if (!(minimum > 0) || !std::isfinite(minimum))
        return std::nullopt;
    const double power = powerOfTenBelow(minimum);
    if (!(power > 0) || !std::isfinite(power))
        return std::nullopt;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        const double step = factor * power;
        if (step >= minimum && std::isfinite(step))
            return step;
    }
    return std::nullopt;
}

double nextNiceStep(double step)
{
    const double power = powerOfTenBelow(step);
    const double leading = step / power;
    if (leading < 1.5)
        return 2 * power;
    if (leading < 3.5)
        return 5 * power;
    return 10 * power;
}

std::vector<double> axisTicks(const ValueRange& range, double step, int limit)
{
    std::vector<double> ticks;
    if (!(step > 0) || !std::isfinite(step))
        return ticks;
    const double first = std::ceil(range.min / step);
    const double last = std::floor(range.max / step);
    // Beyond 2^52 consecutive multiples are no longer distinct doubles.
    constexpr double kExact = 4503599627370496.0;
    if (!std::isfinite(first) || !std::isfinite(last) || std::fabs(first) > kExact || std::fabs(last) > kExact ||
        last - first + 1 > limit)
        return ticks;
    for (double k = first; k <= last; ++k) {
        const double value = k * step;
        if (value >= range.min && value <= range.max)
            ticks.push_back(value);
    }
    return ticks;
}

}  // namespace tsc

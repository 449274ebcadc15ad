// SPDX-License-Identifier: MIT
#include "model/curve_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tsc {

// Counts rows without computing any; the range test's bounds are exclusive because fractions drop
// toward zero: -2147483648.9 still fits, and NaN fails both comparisons.
bool isTruncatableTemperature(double start) { return start > -2147483649.0 && start < 2147483648.0; }

std::optional<std::int64_t> calculationRowCount(double start, double end)
{
    constexpr double kLastTemperature = std::numeric_limits<std::int32_t>::max();
    if (!isTruncatableTemperature(start) || std::isnan(end))
        return std::nullopt;
    const auto first = static_cast<std::int64_t>(std::trunc(start));
    // Capping before the cast keeps an infinite end convertible. From 200.7 to 203.2 gives 203 -
    // 200 + 1 = 4.
    const double last = std::min(std::floor(end), kLastTemperature);
    if (last < static_cast<double>(first))
        return 0;
    return static_cast<std::int64_t>(last) - first + 1;
}

}  // namespace tsc

// SPDX-License-Identifier: MIT
#pragma once
// What an axis spans and where its labels go.

#include <optional>
#include <vector>

#include "chart/series_points.h"

namespace tsc {

// The span an automatic axis shows for the finite values of its points:
// - none when there is no finite value (an empty series): the axis is not
//   labelled;
// - the values' own span, min to max;
// - around a single value v (zero span): v - h to v + h, h = max(1, |v|/1e6),
//   so the value sits in the middle (ends beyond the doubles stay at the
//   largest double);
// - a span wider than a double can hold (max - min overflows): narrowed to
//   -DBL_MAX/2 to DBL_MAX/2, the outermost values then lying off the plot.
// Infinite and NaN values are left out by the caller's span.
std::optional<ValueRange> automaticAxisRange(const std::optional<ValueRange>& values);

// The smallest of 1, 2, 5 times a power of ten that is at least `minimum`;
// none when there is no such double.
std::optional<double> niceStepAtLeast(double minimum);

// The nice step after `step` (1 -> 2 -> 5 -> 10).
double nextNiceStep(double step);

// The multiples of `step` within `range`, ascending; none (empty) when they
// would be more than `limit` or cannot be told apart in a double.
std::vector<double> axisTicks(const ValueRange& range, double step, int limit);

}  // namespace tsc

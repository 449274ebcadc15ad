// SPDX-License-Identifier: MIT
#pragma once
// Where an axis puts its ticks: "nice" steps of 1, 2 or 5 times a power of
// ten. Plain C++.

#include <vector>

namespace tsc::figure {

// The step of 1, 2 or 5 times a power of ten closest to dividing `span` into
// `target` parts. Needs span > 0 and target >= 1.
double niceStep(double span, int target);

// Every multiple of niceStep(hi - lo, target) from the last at or below lo to
// the first at or above hi, in increasing order, so the ticks cover
// [lo, hi]. A range of no width is widened around its value first; a
// non-finite bound gives no ticks. The step is never finer than the doubles
// near the range can tell apart (about 2^-50 of its largest magnitude) nor
// than 1e-314; ticks past the largest double are left out, so such a range
// is covered as far as they go.
std::vector<double> niceTicks(double lo, double hi, int target);

}  // namespace tsc::figure

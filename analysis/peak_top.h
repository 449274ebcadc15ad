// SPDX-License-Identifier: MIT
#pragma once
// Where a peak's top and its half maximum lie: local polynomials fitted by
// least squares through the points there, so that the noise of single
// points averages out.

#include <cstddef>
#include <vector>

namespace tsc::analysis {

// The points first ... last of a curve (the peak's span), its smoothed
// values, the smoothed maximum `top` between them, and the peak's half width
// by its curvature (analysis/shoulder_finding.h; NaN where not known).
struct PeakPoints {
    const std::vector<double>& temperatures;
    const std::vector<double>& currents;
    const std::vector<double>& smoothed;
    std::size_t top;
    std::size_t first;
    std::size_t last;
    double halfWidth;
    // K: the shoulders found on the curve, in any order.
    std::vector<double> shoulders = {};
};

struct PeakTop {
    double temperature;  // Tm, K
    double current;      // Im, A
};

// Tm: the vertex of a polynomial fitted to ln I over the points around the
// top whose smoothed value reaches kVertexShare of it (within a few half
// widths of it), so that the points of the whole upper peak, not three,
// set it. Where those take in a shoulder, or run into the span's end while
// still that high (a valley towards a neighbour, or the curve's end), the
// neighbour would pull the vertex its way: a cubic over the points above
// kNarrowVertexShare instead. Im: the quadratic fitted to I above kValueShare of the top, at
// Tm. Where too few points take part or the polynomial has no top there,
// the smoothed maximum itself.
inline constexpr double kVertexShare = 0.15;
inline constexpr double kNarrowVertexShare = 0.6;
inline constexpr double kValueShare = 0.9;
PeakTop peakTopOf(const PeakPoints& peak);

// The width of the smoothed curve at half its top, linearly interpolated
// between the points; NaN where it does not fall so low within the span.
double smoothedWidth(const PeakPoints& peak);

// Where the current falls below `level` going from the top towards the
// span's start (`downward`) or end: first where the smoothed curve does,
// from the vertex on; then where the quadratic fitted to the currents
// around that place crosses the level, when that lies on the same side of
// Tm. NaN where the smoothed curve does not fall so low within the span.
double crossingOf(const PeakPoints& peak, PeakTop vertex, bool downward, double level);

}  // namespace tsc::analysis

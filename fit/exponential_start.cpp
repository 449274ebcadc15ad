// SPDX-License-Identifier: MIT
#include "fit/exponential_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "fit/glow_fit.h"

namespace tsc::fit {
namespace {

// Finds where a fit of the exponential background begins, in one pass and without iterating: the
// tail's logarithms give the scale by least squares, the last point alone gives the amplitude. The
// curve must hold at least one point, as its minimum and its last values are read unconditionally.
constexpr double kTailFraction = 0.1;
constexpr std::size_t kLeastTail = 3;
constexpr double kFlatScale = 100;  // K

}  // namespace

ExponentialStart exponentialStart(const analysis::MeasuredCurve& curve)
{
    const std::size_t points = curve.currents.size();
    // 200 points give a tail of 20; 12 give 1, raised to 3; 2 points cap it at 2, so points - tail
    // cannot wrap below zero.
    const std::size_t tail =
        std::min(points, std::max(kLeastTail, static_cast<std::size_t>(kTailFraction * static_cast<double>(points))));
    // Above the curve's least current, its dark level where the peaks are
    // gone; points at it carry no logarithm.
    const double least = *std::min_element(curve.currents.begin(), curve.currents.end());
    double sumT = 0;
    double sumY = 0;
    double sumTT = 0;
    double sumTY = 0;
    std::size_t used = 0;
    for (std::size_t i = points - tail; i < points; ++i) {
        if (!(curve.currents[i] > least))
            continue;
        const double t = curve.temperatures[i] - curve.temperatures.back();
        const double y = std::log(curve.currents[i] - least);
        sumT += t;
        sumY += y;
        sumTT += t * t;
        sumTY += t * y;
        ++used;
    }
    const double n = static_cast<double>(used);
    const double spread = n * sumTT - sumT * sumT;
    // A slope of 0.02 per K means a scale of 50 K before clamping.
    const double slope = used >= 2 && spread > 0 ? (n * sumTY - sumT * sumY) / spread : 0;
    double scale = kFlatScale;
    if (slope > 0 && std::isfinite(slope))
        scale = std::clamp(1 / slope, kExponentialScaleLower, kExponentialScaleUpper);
    return {std::max(curve.currents.back(), 0.0), scale};
}

}  // namespace tsc::fit

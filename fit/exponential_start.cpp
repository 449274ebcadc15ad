// SPDX-License-Identifier: MIT
#include "fit/exponential_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "fit/glow_fit.h"

namespace tsc::fit {
namespace {

constexpr double kTailFraction = 0.1;
constexpr std::size_t kLeastTail = 3;
constexpr double kFlatScale = 100;  // K

}  // namespace

ExponentialStart exponentialStart(const analysis::MeasuredCurve& curve)
{
    const std::size_t points = curve.currents.size();
    const std::size_t tail =
        std::min(points, std::max(kLeastTail, static_cast<std::size_t>(kTailFraction * static_cast<double>(points))));
    const std::size_t first = points - tail;
    const auto begin = curve.currents.begin() + static_cast<std::ptrdiff_t>(first);
    const double least = *std::min_element(begin, curve.currents.end());
    const double largest = *std::max_element(begin, curve.currents.end());
    // Just below the least, so that its logarithm is finite; the offset is a
    // hundredth of the tail's range.
    const double floor = least - 0.01 * (largest - least);
    double sumT = 0;
    double sumY = 0;
    double sumTT = 0;
    double sumTY = 0;
    for (std::size_t i = first; i < points; ++i) {
        const double t = curve.temperatures[i] - curve.temperatures.back();
        const double y = std::log(curve.currents[i] - floor);
        sumT += t;
        sumY += y;
        sumTT += t * t;
        sumTY += t * y;
    }
    const double n = static_cast<double>(tail);
    const double spread = n * sumTT - sumT * sumT;
    const double slope = spread > 0 ? (n * sumTY - sumT * sumY) / spread : 0;
    double scale = kFlatScale;
    if (largest > least && slope > 0 && std::isfinite(slope))
        scale = std::clamp(1 / slope, kExponentialScaleLower, kExponentialScaleUpper);
    return {std::max(curve.currents.back(), 0.0), scale};
}

}  // namespace tsc::fit

// SPDX-License-Identifier: MIT
#include "fit/coefficient_of_determination.h"

#include <limits>
#include <stdexcept>

namespace tsc::fit {
namespace {

// sum w (y - ybar_w)^2 of one curve, by two passes: the mean first, so that
// the spread of a large level is not lost to cancellation.
long double spreadOf(const WeightedCurve& curve)
{
    long double weightSum = 0;
    long double weightedSum = 0;
    for (std::size_t i = 0; i < curve.measured.size(); ++i) {
        const long double weight = 1 / (static_cast<long double>(curve.sigmas[i]) * curve.sigmas[i]);
        weightSum += weight;
        weightedSum += weight * curve.measured[i];
    }
    const long double mean = weightSum > 0 ? weightedSum / weightSum : 0;
    long double spread = 0;
    for (std::size_t i = 0; i < curve.measured.size(); ++i) {
        const long double deviation = (curve.measured[i] - mean) / curve.sigmas[i];
        spread += deviation * deviation;
    }
    return spread;
}

}  // namespace

double coefficientOfDetermination(std::span<const WeightedCurve> curves)
{
    long double residualSum = 0;
    long double spread = 0;
    for (const WeightedCurve& curve : curves) {
        if (curve.fitted.size() != curve.measured.size() || curve.sigmas.size() != curve.measured.size())
            throw std::invalid_argument("measured, fitted and sigma differ in length");
        for (std::size_t i = 0; i < curve.measured.size(); ++i) {
            const long double residual =
                (static_cast<long double>(curve.measured[i]) - curve.fitted[i]) / curve.sigmas[i];
            residualSum += residual * residual;
        }
        spread += spreadOf(curve);
    }
    if (!(spread > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(1 - residualSum / spread);
}

}  // namespace tsc::fit

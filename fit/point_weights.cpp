// SPDX-License-Identifier: MIT
#include "fit/point_weights.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tsc::fit {
namespace {

std::string shortestText(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::vector<double> givenSigmas(const RatedCurve& curve, int curveIndex)
{
    const std::size_t points = curve.curve->currents.size();
    const std::string which = "curve " + std::to_string(curveIndex + 1);
    if (curve.sigma == nullptr || curve.sigma->size() != points)
        throw std::invalid_argument("sigma of " + which + " must hold one value per point");
    for (std::size_t i = 0; i < points; ++i) {
        const double sigma = (*curve.sigma)[i];
        if (!(sigma > 0) || !std::isfinite(sigma))
            throw std::invalid_argument("sigma of " + which + " at point " + std::to_string(i + 1) + " is " +
                                        shortestText(sigma) + ": it must be finite and above 0");
    }
    return *curve.sigma;
}

}  // namespace

bool absoluteSigma(Weighting weighting)
{
    return weighting == Weighting::Poisson || weighting == Weighting::Sigma ||
           weighting == Weighting::PoissonLikelihood;
}

std::vector<double> pointSigmas(const RatedCurve& curve, Weighting weighting, int curveIndex)
{
    const std::vector<double>& y = curve.curve->currents;
    std::vector<double> sigmas(y.size(), 1.0);
    switch (weighting) {
    case Weighting::None: break;
    case Weighting::Poisson:
    case Weighting::PoissonLikelihood:  // its first round
        for (std::size_t i = 0; i < y.size(); ++i)
            sigmas[i] = std::sqrt(std::max(y[i], 1.0));
        break;
    case Weighting::Relative: {
        double largest = 0;
        for (const double value : y)
            largest = std::max(largest, std::abs(value));
        const double floor = largest > 0 ? kRelativeFloor * largest : 1.0;
        for (std::size_t i = 0; i < y.size(); ++i)
            sigmas[i] = std::max(std::abs(y[i]), floor);
        break;
    }
    case Weighting::Sigma: sigmas = givenSigmas(curve, curveIndex); break;
    }
    return sigmas;
}

}  // namespace tsc::fit

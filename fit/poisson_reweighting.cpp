// SPDX-License-Identifier: MIT
#include "fit/poisson_reweighting.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tsc::fit {

std::vector<double> likelihoodSigmas(const std::vector<double>& model)
{
    std::vector<double> sigmas;
    sigmas.reserve(model.size());
    for (const double f : model)
        sigmas.push_back(std::sqrt(std::max(f, 1.0)));
    return sigmas;
}

bool reweightingSettled(std::span<const double> before, std::span<const double> after,
                        std::span<const double> deviations)
{
    if (after.size() != before.size() || deviations.size() != before.size())
        throw std::invalid_argument("the reweighting compares one value and deviation per coordinate");
    for (std::size_t j = 0; j < before.size(); ++j) {
        const double change = std::abs(after[j] - before[j]);
        const double deviation = std::isfinite(deviations[j]) ? deviations[j] : 0.0;
        if (!(change <= std::max(kSettledRelative * std::abs(after[j]), kSettledDeviations * deviation)))
            return false;
    }
    return true;
}

FitOptions firstRoundOptions(FitOptions options)
{
    if (options.weighting == Weighting::PoissonLikelihood)
        options.weighting = Weighting::Poisson;
    return options;
}

}  // namespace tsc::fit

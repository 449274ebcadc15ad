// SPDX-License-Identifier: MIT
#include "fit/free_covariance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "fit/background_deviations.h"
#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "kinetics/kinetic_orders.h"

namespace tsc::fit {
namespace {

bool isFixed(const FitOptions& options, int peak, Parameter parameter)
{
    if (parameter == Parameter::Total && !options.freeTotal)
        return true;  // N = n0, or held
    return std::any_of(options.fixed.begin(), options.fixed.end(),
                       [&](const FixedValue& fixed) { return fixed.peak == peak && fixed.parameter == parameter; });
}

std::string coordinateName(const FitOptions& options, Parameter parameter)
{
    const kinetics::Order order = options.order;
    switch (parameter) {
    case Parameter::Energy: return "E";
    case Parameter::Log10Frequency: return "log10_nu";
    case Parameter::Filled: return "log10_n0";
    case Parameter::Total: return "log10_N_over_n0";
    case Parameter::Width: return widthKey(options.spread);
    case Parameter::OrderParameter: break;
    }
    return kinetics::orderParameterKey(order);
}

}  // namespace

FreeCovariance freeCovarianceOf(const FitResult& result, const FitOptions& options)
{
    const int peaks = static_cast<int>(result.peaks.size());
    const std::vector<Parameter> parameters = parametersOf(options);
    const int size = static_cast<int>(parameters.size());
    const std::vector<std::string> backgroundNames = backgroundCoordinateNames(options.background);
    const std::size_t first = static_cast<std::size_t>(peaks) * static_cast<std::size_t>(size);
    const std::size_t n = first + backgroundNames.size() * result.backgrounds.size();
    if (result.covariance.size() != n * n)
        throw std::invalid_argument("the covariance has " + std::to_string(result.covariance.size()) +
                                    " entries, not the square of " + std::to_string(n));
    FreeCovariance free;
    std::vector<std::size_t> kept;  // the free coordinates' indices in the whole matrix
    for (int peak = 0; peak < peaks; ++peak)
        for (int j = 0; j < size; ++j) {
            const Parameter parameter = parameters[static_cast<std::size_t>(j)];
            if (isFixed(options, peak, parameter))
                continue;
            kept.push_back(static_cast<std::size_t>(peak * size + j));
            free.names.push_back(coordinateName(options, parameter) + "_" + std::to_string(peak + 1));
        }
    for (std::size_t c = 0; c < result.backgrounds.size(); ++c)
        for (std::size_t j = 0; j < backgroundNames.size(); ++j) {
            kept.push_back(first + c * backgroundNames.size() + j);
            free.names.push_back("background_" + backgroundNames[j] + "_" + std::to_string(c + 1));
        }
    const std::size_t m = kept.size();
    free.covariance.resize(m * m);
    free.correlation.resize(m * m);
    for (std::size_t a = 0; a < m; ++a)
        for (std::size_t b = 0; b < m; ++b)
            free.covariance[a * m + b] = result.covariance[kept[a] * n + kept[b]];
    for (std::size_t a = 0; a < m; ++a)
        for (std::size_t b = 0; b < m; ++b) {
            const double product = free.covariance[a * m + a] * free.covariance[b * m + b];
            free.correlation[a * m + b] = product > 0 ? free.covariance[a * m + b] / std::sqrt(product)
                                                      : std::numeric_limits<double>::quiet_NaN();
        }
    return free;
}

}  // namespace tsc::fit

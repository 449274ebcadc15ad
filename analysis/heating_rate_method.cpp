// SPDX-License-Identifier: MIT
#include "analysis/peak_analysis.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "analysis/curve_summary.h"

namespace tsc::analysis {

// The heating-rate method (Hoogenstraaten 1958; Booth 1954, Bohun 1954):
// at the maximum of a first-order peak beta E / (k Tm^2) = nu exp(-E / (k Tm)),
// so ln(Tm^2 / beta) against 1/Tm is a straight line of slope E/k and
// intercept ln(E / (k nu)). Ordinary least squares with centred sums.
HeatingRateResult heatingRateMethod(const std::vector<double>& peakTemperatures, const std::vector<double>& rates)
{
    if (peakTemperatures.size() != rates.size())
        throw std::invalid_argument("as many peak temperatures as heating rates are needed");
    std::set<double> distinct;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        if (!(peakTemperatures[i] > 0) || !std::isfinite(peakTemperatures[i]) || !(rates[i] > 0) ||
            !std::isfinite(rates[i]))
            throw std::invalid_argument("peak temperatures and heating rates must be positive and finite");
        distinct.insert(rates[i]);
    }
    if (distinct.size() < 2)
        throw std::invalid_argument("the heating-rate method needs at least two different heating rates");

    const std::size_t count = rates.size();
    const auto n = static_cast<long double>(count);
    std::vector<long double> x(count), y(count);
    long double meanX = 0, meanY = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const long double tm = peakTemperatures[i];
        x[i] = 1 / tm;
        y[i] = std::log(tm * tm / rates[i]);
        meanX += x[i];
        meanY += y[i];
    }
    meanX /= n;
    meanY /= n;
    long double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sxx += (x[i] - meanX) * (x[i] - meanX);
        sxy += (x[i] - meanX) * (y[i] - meanY);
    }
    if (!(sxx > 0))
        throw std::invalid_argument("the peaks at different heating rates lie at one temperature");
    const long double slope = sxy / sxx;
    const long double intercept = meanY - slope * meanX;

    HeatingRateResult result{};
    result.energy = static_cast<double>(kBoltzmannEv * slope);
    // intercept = ln(E / (k nu)) = ln(slope / nu)
    result.frequency = static_cast<double>(slope * std::exp(-intercept));
    result.energySd = kNaN;
    if (count >= 3) {
        long double residuals = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const long double r = y[i] - (meanY + slope * (x[i] - meanX));
            residuals += r * r;
        }
        result.energySd = static_cast<double>(kBoltzmannEv * std::sqrt(residuals / (n - 2) / sxx));
    }
    return result;
}

}  // namespace tsc::analysis

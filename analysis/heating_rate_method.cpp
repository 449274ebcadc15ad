// SPDX-License-Identifier: MIT
#include "analysis/peak_analysis.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "analysis/curve_summary.h"
#include "analysis/line_fit.h"

namespace tsc::analysis {

// The heating-rate method (Hoogenstraaten 1958; Booth 1954, Bohun 1954):
// at the maximum of a first-order peak beta E / (k Tm^2) = nu exp(-E / (k Tm)),
// so ln(Tm^2 / beta) against 1/Tm is a straight line of slope E/k and
// intercept ln(E / (k nu)).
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
    std::vector<long double> x(count), y(count);
    for (std::size_t i = 0; i < count; ++i) {
        const long double tm = peakTemperatures[i];
        x[i] = 1 / tm;
        y[i] = std::log(tm * tm / rates[i]);
    }
    const LineFit line = fitLine(x, y);
    if (!(line.sxx > 0))
        throw std::invalid_argument("the peaks at different heating rates lie at one temperature");
    const long double slope = line.slope;
    const long double intercept = line.intercept();

    HeatingRateResult result{};
    result.energy = static_cast<double>(kBoltzmannEv * slope);
    // intercept = ln(E / (k nu)) = ln(slope / nu)
    result.frequency = static_cast<double>(slope * std::exp(-intercept));
    result.energySd = kNaN;
    result.slope = static_cast<double>(slope);
    result.intercept = static_cast<double>(intercept);
    if (count >= 3)
        result.energySd = static_cast<double>(kBoltzmannEv * slopeStandardError(line, x, y));
    return result;
}

}  // namespace tsc::analysis

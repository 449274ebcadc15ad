// SPDX-License-Identifier: MIT
#include "fit/model_factors.h"

#include <algorithm>
#include <stdexcept>

#include "kinetics/physical_constants.h"

namespace tsc::fit {

std::vector<double> channelWidths(const std::vector<double>& temperatures)
{
    const std::size_t n = temperatures.size();
    if (n < 2 || !(temperatures.back() > temperatures.front()))
        throw std::invalid_argument("counts per channel need two or more channels of ascending temperature");
    std::vector<double> widths(n);
    widths.front() = temperatures[1] - temperatures[0];
    widths.back() = temperatures[n - 1] - temperatures[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i)
        widths[i] = (temperatures[i + 1] - temperatures[i - 1]) / 2;
    return widths;
}

std::vector<double> modelFactors(const RatedCurve& curve, analysis::SignalKind signal)
{
    if (signal == analysis::SignalKind::Current)
        return std::vector<double>(curve.curve->temperatures.size(), 1.0);
    std::vector<double> factors = channelWidths(curve.curve->temperatures);
    for (double& factor : factors)
        factor /= kinetics::kElementaryCharge * curve.rate;
    return factors;
}

double factorAt(const std::vector<double>& factors, const std::vector<double>& temperatures, double temperature)
{
    if (!(temperature > temperatures.front()))
        return factors.front();
    const auto above = std::upper_bound(temperatures.begin(), temperatures.end(), temperature);
    if (above == temperatures.end())
        return factors.back();
    const auto i = static_cast<std::size_t>(above - temperatures.begin());
    const double share = (temperature - temperatures[i - 1]) / (temperatures[i] - temperatures[i - 1]);
    return factors[i - 1] + share * (factors[i] - factors[i - 1]);
}

analysis::MeasuredCurve asCurrents(const RatedCurve& curve, analysis::SignalKind signal)
{
    analysis::MeasuredCurve currents = *curve.curve;
    const std::vector<double> factors = modelFactors(curve, signal);
    for (std::size_t i = 0; i < currents.currents.size(); ++i)
        currents.currents[i] /= factors[i];
    return currents;
}

double peakAmount(const PeakEstimate& peak, analysis::SignalKind signal)
{
    return signal == analysis::SignalKind::Current ? peak.charge : peak.charge / kinetics::kElementaryCharge;
}

}  // namespace tsc::fit

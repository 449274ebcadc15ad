// SPDX-License-Identifier: MIT
#include "fit/start_values.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "analysis/peak_analysis.h"
#include "analysis/peak_candidates.h"
#include "fit/fit_option_fault.h"
#include "fit/peak_block.h"
#include "kinetics/kinetic_orders.h"
#include "kinetics/trap.h"

namespace tsc::fit {
namespace {

double clampTo(kinetics::Order order, Parameter parameter, double value)
{
    const ParameterBounds bounds = parameterBounds(order, parameter);
    // Strictly inside: a start on a bound would leave the fit nowhere to go.
    const double margin = (bounds.upper - bounds.lower) * 1e-3;
    return std::clamp(value, bounds.lower + margin, bounds.upper - margin);
}

// The general order starts from the order the peak's symmetry suggests;
// the others where their row of the table says.
double defaultOrderParameter(kinetics::Order order, double estimate)
{
    if (order == kinetics::Order::General && std::isfinite(estimate))
        return estimate;
    return kinetics::kineticOrderOf(order).parameter.fitStart;
}

// nu of a first-order peak at Tm for E at rate beta.
double log10FrequencyAt(double energy, double peakTemperature, double rate)
{
    const double kT = kinetics::kBoltzmannEv * peakTemperature;
    return std::log10(rate * energy / (kT * peakTemperature)) + energy / kT / std::log(10.0);
}

PeakValues startAt(double energy, double peakTemperature, double filled, double orderEstimate, double rate,
                   kinetics::Order order)
{
    PeakValues start;
    start.energy = clampTo(order, Parameter::Energy, energy);
    start.log10Frequency =
        clampTo(order, Parameter::Log10Frequency, log10FrequencyAt(start.energy, peakTemperature, rate));
    start.filled = filled;
    if (hasOrderParameter(order))
        start.orderParameter = clampTo(order, Parameter::OrderParameter, defaultOrderParameter(order, orderEstimate));
    return start;
}

// The `peaks` largest of analyze's maxima and shoulders, largest first.
std::vector<analysis::PeakCandidate> largestCandidates(const analysis::MeasuredCurve& curve, double rate, int peaks,
                                                       double smoothing, double prominence, Interruption* interruption)
{
    if (const std::optional<std::string> reason = peakCountReason(peaks))
        throw std::invalid_argument("the number of peaks " + *reason);
    analysis::AnalysisOptions options;
    options.rate = rate;
    options.smoothing = smoothing;
    options.prominence = prominence;
    std::vector<analysis::PeakCandidate> found =
        analysis::peakCandidates(analysis::analyzeCurve(curve, options, interruption));
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.height > b.height; });
    if (found.size() > static_cast<std::size_t>(peaks))
        found.resize(static_cast<std::size_t>(peaks));
    return found;
}

// E as the candidate gives it, else 1 eV.
double energyOf(const analysis::PeakCandidate& peak) { return peak.energy > 0 ? peak.energy : 1; }

}  // namespace

std::vector<PeakMaximum> foundPeakMaxima(const analysis::MeasuredCurve& curve, double rate, int peaks, double smoothing,
                                         double prominence, Interruption* interruption)
{
    std::vector<PeakMaximum> maxima;
    for (const analysis::PeakCandidate& peak :
         largestCandidates(curve, rate, peaks, smoothing, prominence, interruption))
        maxima.push_back({peak.temperature, peak.height, energyOf(peak)});
    return maxima;
}

std::vector<PeakValues> startValuesFromAnalysis(const analysis::MeasuredCurve& curve, double rate, double area,
                                                int peaks, kinetics::Order order, double smoothing, double prominence,
                                                Interruption* interruption)
{
    // The largest peaks, maxima and shoulders alike, in order of temperature.
    std::vector<analysis::PeakCandidate> found =
        largestCandidates(curve, rate, peaks, smoothing, prominence, interruption);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.temperature < b.temperature; });

    std::vector<double> energies;
    double largestFilled = 0;
    std::vector<PeakValues> starts;
    std::vector<double> positions;
    for (const analysis::PeakCandidate& peak : found) {
        const double energy = energyOf(peak);
        double filled = peak.charge / (kinetics::kElementaryCharge * area);
        if (!(filled > 0))
            filled = peak.height * peak.width / rate / (kinetics::kElementaryCharge * area);
        if (!(filled > 0))
            filled = 1e10;
        energies.push_back(energy);
        largestFilled = std::max(largestFilled, filled);
        starts.push_back(startAt(energy, peak.temperature, filled, peak.orderEstimate, rate, order));
        positions.push_back(peak.temperature);
    }
    // Fewer peaks found than asked for: put the missing ones in the widest
    // gaps of the range, with the energies found and a tenth of the largest
    // density.
    std::sort(energies.begin(), energies.end());
    const double energy = energies.empty() ? 1 : energies[energies.size() / 2];
    const double filled = largestFilled > 0 ? largestFilled / 10 : 1e10;
    while (starts.size() < static_cast<std::size_t>(peaks)) {
        std::vector<double> edges = positions;
        edges.push_back(curve.temperatures.front());
        edges.push_back(curve.temperatures.back());
        std::sort(edges.begin(), edges.end());
        std::size_t widest = 0;
        for (std::size_t k = 1; k + 1 < edges.size(); ++k)
            if (edges[k + 1] - edges[k] > edges[widest + 1] - edges[widest])
                widest = k;
        const double at = (edges[widest] + edges[widest + 1]) / 2;
        positions.push_back(at);
        starts.push_back(startAt(energy, at, filled, std::nan(""), rate, order));
    }
    std::vector<std::size_t> byPosition(starts.size());
    for (std::size_t k = 0; k < byPosition.size(); ++k)
        byPosition[k] = k;
    std::sort(byPosition.begin(), byPosition.end(),
              [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
    std::vector<PeakValues> sorted;
    for (const std::size_t k : byPosition)
        sorted.push_back(starts[k]);
    return sorted;
}

}  // namespace tsc::fit

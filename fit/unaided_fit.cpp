// SPDX-License-Identifier: MIT
#include "fit/unaided_fit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "fit/curve_cost.h"
#include "fit/model_factors.h"
#include "fit/peak_block.h"
#include "fit/peak_maximum.h"
#include "fit/poisson_reweighting.h"
#include "fit/residual_peak.h"
#include "fit/start_perturbation.h"
#include "fit/start_tally.h"
#include "fit/start_values.h"
#include "kinetics/kinetic_orders.h"

namespace tsc::fit {
namespace {

MaximumFrame frameOf(const RatedCurve& curve, double area)
{
    return {curve.rate, curve.curve->temperatures.front(), area};
}

// In order of their maxima; one below the heating's start goes first.
void sortByMaximum(std::vector<PeakValues>& peaks, const MaximumFrame& frame)
{
    std::vector<std::pair<double, PeakValues>> placed;
    for (const PeakValues& peak : peaks) {
        double at = frame.start;
        try {
            at = peakMaximumOf(peak, frame).temperature;
        } catch (const std::domain_error&) {
            // before the curve: first
        }
        placed.emplace_back(at, peak);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < peaks.size(); ++k)
        peaks[k] = placed[k].second;
}

// The fitted total on the first curve: its peaks and its background.
std::vector<double> firstCurveModel(const FitResult& result, const FitOptions& options, const RatedCurve& curve,
                                    Interruption* interruption)
{
    const ModelCurve model = evaluateModel(result, options, curve, 0, interruption);
    std::vector<double> total = model.background;
    for (const std::vector<double>& peak : model.peaks)
        for (std::size_t i = 0; i < total.size(); ++i)
            total[i] += peak[i];
    return total;
}

// A start at a maximum, inside the fit's bounds, with the order's own
// parameter where a fit starts it.
PeakValues startAt(PeakMaximum maximum, const MaximumFrame& frame, kinetics::Order order)
{
    maximum.energy = insideBounds(order, Parameter::Energy, plausibleEnergy(maximum.energy, maximum.temperature));
    PeakValues start = peakValuesOf(maximum, frame);
    start.log10Frequency = insideBounds(order, Parameter::Log10Frequency, start.log10Frequency);
    start.filled = insideBounds(order, Parameter::Filled, start.filled);
    if (hasOrderParameter(order))
        start.orderParameter = kinetics::kineticOrderOf(order).parameter.fitStart;
    return start;
}

// The peaks so far with every energy held where it started: a fit that
// only places and scales them, to see where one is missing. Free, one peak
// can spread over several and leave nothing to see.
FitResult placedPeaks(std::span<const RatedCurve> curves, const FitOptions& options,
                      const std::vector<PeakValues>& peaks, Interruption* interruption)
{
    FitOptions placing = options;
    placing.start = peaks;
    placing.fixed.clear();
    for (std::size_t k = 0; k < peaks.size(); ++k)
        placing.fixed.push_back({static_cast<int>(k), Parameter::Energy, peaks[k].energy});
    return fitGlowCurves(curves, placing, interruption);
}

// Whether a fitted peak looks like a glow peak on this curve: its maximum
// within the curve's range, its energy one plausibleEnergy keeps.
bool plausible(const PeakValues& peak, const MaximumFrame& frame, const analysis::MeasuredCurve& curve)
{
    try {
        const PeakMaximum maximum = peakMaximumOf(peak, frame);
        return maximum.temperature <= curve.temperatures.back() &&
               plausibleEnergy(peak.energy, maximum.temperature) == peak.energy;
    } catch (const std::domain_error&) {
        return false;
    }
}

// The peaks so far fitted freely, each that the fit spreads out or pushes
// off the curve back at its start; then placed with their energies held,
// and one more where they leave the most.
std::vector<PeakValues> withResidualPeak(std::span<const RatedCurve> curves, const FitOptions& options,
                                         const std::vector<PeakValues>& peaks, double smoothing,
                                         Interruption* interruption)
{
    const RatedCurve& first = curves.front();
    const MaximumFrame frame = frameOf(first, options.area);
    const std::vector<double> factors = modelFactors(first, options.signal);
    std::vector<PeakValues> grown;
    std::vector<double> model(first.curve->temperatures.size(), 0.0);
    std::vector<double> energies;
    if (!peaks.empty()) {
        FitOptions free = options;
        free.start = peaks;
        free.fixed.clear();
        const FitResult fitted = fitGlowCurves(curves, free, interruption);
        std::vector<PeakValues> kept = peaks;
        for (std::size_t k = 0; k < kept.size(); ++k)
            if (plausible(fitted.peaks[k].value, frame, *first.curve))
                kept[k] = fitted.peaks[k].value;
        const FitResult result = placedPeaks(curves, options, kept, interruption);
        model = firstCurveModel(result, options, first, interruption);
        for (std::size_t i = 0; i < model.size(); ++i)
            model[i] /= factors[i];  // as the currents the residual peak is read from
        for (const PeakEstimate& peak : result.peaks) {
            grown.push_back(peak.value);
            energies.push_back(peak.value.energy);
        }
    }
    grown.push_back(startAt(residualPeak(asCurrents(first, options.signal), model, energies, smoothing, interruption),
                            frame, options.order));
    sortByMaximum(grown, frame);
    return grown;
}

// The peaks in the order of their maxima, as analyze lists them: peaks may
// pass each other while they are fitted. Fixed values name peaks by their
// place, so a fit with any stays as it is. Reordered, the fit runs again
// from its own optimum, so that the verdict names each peak by its new
// place; it is kept unless it ends worse.
MultiStartFit inTemperatureOrder(std::span<const RatedCurve> curves, FitOptions options, MultiStartFit fit,
                                 Interruption* interruption)
{
    const std::vector<PeakEstimate>& peaks = fit.result.peaks;
    const auto earlier = [](const PeakEstimate& a, const PeakEstimate& b) {
        return a.peakTemperature < b.peakTemperature;
    };
    const bool ordered = std::is_sorted(peaks.begin(), peaks.end(), earlier);
    const bool placed = std::all_of(peaks.begin(), peaks.end(),
                                    [](const PeakEstimate& peak) { return std::isfinite(peak.peakTemperature); });
    if (!options.fixed.empty() || ordered || !placed)
        return fit;
    std::vector<PeakEstimate> sorted = peaks;
    std::stable_sort(sorted.begin(), sorted.end(), earlier);
    options.start.clear();
    for (const PeakEstimate& peak : sorted)
        options.start.push_back(peak.value);
    try {
        FitResult again = fitGlowCurves(curves, options, interruption);
        if (again.chiSquare <= fit.result.chiSquare * (1 + 1e-9))
            return {std::move(again), options.start};
    } catch (const std::runtime_error&) {
        // The unordered result stands.
    }
    return fit;
}

}  // namespace

int freeParameterCount(const FitOptions& options, int peaks, std::size_t curves)
{
    const auto heldTotals =
        static_cast<int>(std::count_if(options.fixed.begin(), options.fixed.end(),
                                       [](const FixedValue& held) { return held.parameter == Parameter::Total; }));
    int free = peaks * blockSize(options.order) - (static_cast<int>(options.fixed.size()) - heldTotals);
    if (options.freeTotal)
        free += peaks - heldTotals;
    free += backgroundCoordinates(options.background) * static_cast<int>(curves);
    return free;
}

std::vector<PeakValues> unaidedStart(std::span<const RatedCurve> curves, const FitOptions& options,
                                     const UnaidedOptions& unaided, Interruption* interruption)
{
    if (curves.empty() || curves.front().curve == nullptr)
        throw std::invalid_argument("no curves to fit");
    std::size_t points = 0;
    for (const RatedCurve& rated : curves)
        points += rated.curve == nullptr ? 0 : rated.curve->currents.size();
    const int free = freeParameterCount(options, unaided.peaks, curves.size());
    if (points <= static_cast<std::size_t>(free))
        throw std::invalid_argument(std::to_string(points) + " points are too few for " + std::to_string(free) +
                                    " free parameters");
    const RatedCurve& first = curves.front();
    const std::vector<double>& currents = first.curve->currents;
    if (std::none_of(currents.begin(), currents.end(), [](double current) { return current > 0; }))
        throw std::invalid_argument(
            std::string("the first curve has no ") +
            (options.signal == analysis::SignalKind::Counts ? "counts above 0" : "positive current") +
            ": no peak to start a fit from");
    const MaximumFrame frame = frameOf(first, options.area);
    std::vector<PeakValues> peaks;
    for (const PeakMaximum& maximum : foundPeakMaxima(asCurrents(first, options.signal), first.rate, unaided.peaks,
                                                      unaided.smoothing, unaided.prominence, interruption))
        peaks.push_back(startAt(maximum, frame, options.order));
    sortByMaximum(peaks, frame);
    while (peaks.size() < static_cast<std::size_t>(unaided.peaks))
        peaks = withResidualPeak(curves, options, peaks, unaided.smoothing, interruption);
    return peaks;
}

MultiStartFit fitUnaided(std::span<const RatedCurve> curves, const FitOptions& options, const UnaidedOptions& unaided,
                         Interruption* interruption, FitProgress* progress)
{
    StartTally tally(progress, startCount(options, unaided.starts));
    MultiStartFit fit = fitUnaided(curves, options, unaided, interruption, tally);
    tally.finish();
    return fit;
}

MultiStartFit fitUnaided(std::span<const RatedCurve> curves, const FitOptions& options, const UnaidedOptions& unaided,
                         Interruption* interruption, StartTally& tally)
{
    FitOptions full = options;
    full.start = unaidedStart(curves, firstRoundOptions(options), unaided, interruption);  // its fits only find starts
    MultiStartFit best = fitFromStarts(curves, full, unaided.starts, unaided.seed, interruption, tally);
    return inTemperatureOrder(curves, full, std::move(best), interruption);
}

}  // namespace tsc::fit

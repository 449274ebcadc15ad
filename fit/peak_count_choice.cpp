// SPDX-License-Identifier: MIT
#include "fit/peak_count_choice.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "fit/fit_option_fault.h"
#include "fit/peak_block.h"
#include "fit/start_values.h"

namespace tsc::fit {
namespace {

std::size_t pointCount(std::span<const RatedCurve> curves)
{
    std::size_t points = 0;
    for (const RatedCurve& rated : curves)
        points += rated.curve->currents.size();
    return points;
}

bool pinnedAtBound(const FitResult& result, kinetics::Order order)
{
    for (const PeakEstimate& peak : result.peaks)
        for (const Parameter parameter : {Parameter::Energy, Parameter::Log10Frequency}) {
            const ParameterBounds bounds = parameterBounds(order, parameter);
            const double value = parameter == Parameter::Energy ? peak.value.energy : peak.value.log10Frequency;
            const double near = 1e-6 * (bounds.upper - bounds.lower);
            if (value - bounds.lower <= near || bounds.upper - value <= near)
                return true;
        }
    return false;
}

// Whether `row` is a better choice than `best`: unpinned first, then the
// lower BIC.
bool better(const PeakCountRow& row, const PeakCountRow& best)
{
    if (row.pinned != best.pinned)
        return !row.pinned;
    return row.bic < best.bic;
}

PeakCountRow rowOf(const MultiStartFit& fit, std::span<const RatedCurve> curves, const FitOptions& options, int peaks)
{
    const std::size_t points = pointCount(curves);
    const int free = freeParameterCount(options, peaks, curves.size());
    const double squareSum = fit.result.reducedChi2 * static_cast<double>(points - static_cast<std::size_t>(free));
    return {peaks, fit.result.fomPercent, bayesianInformation(points, squareSum, free),
            pinnedAtBound(fit.result, options.order)};
}

// Where automatic trying ends at first: two past the peaks analyze finds.
int automaticEnd(std::span<const RatedCurve> curves, const UnaidedOptions& unaided, Interruption* interruption)
{
    const RatedCurve& first = curves.front();
    const std::size_t found =
        foundPeakMaxima(*first.curve, first.rate, kMostPeaks, unaided.smoothing, unaided.prominence, interruption)
            .size();
    return std::min(static_cast<int>(found) + 2, kMostPeaks);
}

}  // namespace

double bayesianInformation(std::size_t points, double squareSum, int freeParameters)
{
    const double n = static_cast<double>(points);
    return n * std::log(squareSum / n) + freeParameters * std::log(n);
}

PeakCountChoice choosePeakCount(std::span<const RatedCurve> curves, const FitOptions& options,
                                const PeakCountRange& range, const UnaidedOptions& unaided, Interruption* interruption)
{
    if (!range.automatic)
        if (const std::optional<std::string> reason = peakRangeReason(range.least, range.most))
            throw std::invalid_argument("the number of peaks " + *reason);
    if (curves.empty() || curves.front().curve == nullptr)
        throw std::invalid_argument("no curves to fit");
    const int least = range.automatic ? 1 : range.least;
    int most = range.automatic ? automaticEnd(curves, unaided, interruption) : range.most;
    PeakCountChoice choice;
    std::size_t lowest = 0;  // the lowest BIC, pinned or not
    for (int peaks = least; peaks <= most; ++peaks) {
        UnaidedOptions each = unaided;
        each.peaks = peaks;
        MultiStartFit fit = fitUnaided(curves, options, each, interruption);
        choice.rows.push_back(rowOf(fit, curves, options, peaks));
        const std::size_t last = choice.rows.size() - 1;
        if (last == 0 || better(choice.rows[last], choice.rows[static_cast<std::size_t>(choice.chosen)])) {
            choice.chosen = static_cast<int>(last);
            choice.fit = std::move(fit);
        }
        if (choice.rows[last].bic < choice.rows[lowest].bic)
            lowest = last;
        // Automatic: on while the chosen or the lowest BIC is one of the
        // last two tried.
        const std::size_t recent = std::max(static_cast<std::size_t>(choice.chosen), lowest);
        if (range.automatic && peaks == most && recent + 2 >= choice.rows.size())
            most = std::min(most + 1, kMostPeaks);
    }
    return choice;
}

}  // namespace tsc::fit

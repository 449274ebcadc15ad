// SPDX-License-Identifier: MIT
#include "fit/peak_count_choice.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "fit/fit_option_fault.h"
#include "fit/peak_block.h"
#include "fit/point_weights.h"
#include "fit/start_tally.h"
#include "fit/start_values.h"

namespace tsc::fit {
namespace {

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

PeakCountRow rowOf(const MultiStartFit& fit, std::span<const RatedCurve> curves, const FitOptions& options, int peaks,
                   Interruption* interruption)
{
    std::vector<CurveResiduals> residuals;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const ModelCurve model = evaluateModel(fit.result, options, curves[c], static_cast<int>(c), interruption);
        const std::vector<double>& measured = curves[c].curve->currents;
        const std::vector<double> sigmas = pointSigmas(curves[c], options.weighting, static_cast<int>(c));
        long double squareSum = 0;
        for (std::size_t i = 0; i < measured.size(); ++i) {
            long double f = model.background[i];
            for (const std::vector<double>& peak : model.peaks)
                f += peak[i];
            const long double residual = (measured[i] - f) / sigmas[i];
            squareSum += residual * residual;
        }
        residuals.push_back({measured.size(), static_cast<double>(squareSum)});
    }
    const int free = freeParameterCount(options, peaks, curves.size());
    const double bic =
        absoluteSigma(options.weighting) ? chiSquareInformation(residuals, free) : bayesianInformation(residuals, free);
    return {peaks, fit.result.fomPercent, bic, pinnedAtBound(fit.result, options.order)};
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

namespace {

// sum n_c ln(RSS_c / n_c): -2 ln L up to a constant, each curve's noise its own.
double logLikelihoodTerm(std::span<const CurveResiduals> curves)
{
    double fit = 0;
    for (const CurveResiduals& curve : curves) {
        const double n = static_cast<double>(curve.points);
        fit += n * std::log(curve.squareSum / n);
    }
    return fit;
}

double chiSquareOf(std::span<const CurveResiduals> curves)
{
    double chiSquare = 0;
    for (const CurveResiduals& curve : curves)
        chiSquare += curve.squareSum;
    return chiSquare;
}

double logPoints(std::span<const CurveResiduals> curves)
{
    std::size_t points = 0;
    for (const CurveResiduals& curve : curves)
        points += curve.points;
    return std::log(static_cast<double>(points));
}

}  // namespace

double bayesianInformation(std::span<const CurveResiduals> curves, int freeParameters)
{
    return logLikelihoodTerm(curves) + freeParameters * logPoints(curves);
}

double chiSquareInformation(std::span<const CurveResiduals> curves, int freeParameters)
{
    return chiSquareOf(curves) + freeParameters * logPoints(curves);
}

double akaikeInformation(std::span<const CurveResiduals> curves, int freeParameters)
{
    return logLikelihoodTerm(curves) + 2.0 * freeParameters;
}

double chiSquareAkaike(std::span<const CurveResiduals> curves, int freeParameters)
{
    return chiSquareOf(curves) + 2.0 * freeParameters;
}

PeakCountChoice choosePeakCount(std::span<const RatedCurve> curves, const FitOptions& options,
                                const PeakCountRange& range, const UnaidedOptions& unaided, Interruption* interruption,
                                FitProgress* progress)
{
    if (!range.automatic)
        if (const std::optional<std::string> reason = peakRangeReason(range.least, range.most))
            throw std::invalid_argument("the number of peaks " + *reason);
    if (curves.empty() || curves.front().curve == nullptr)
        throw std::invalid_argument("no curves to fit");
    const int least = range.automatic ? 1 : range.least;
    int most = range.automatic ? automaticEnd(curves, unaided, interruption) : range.most;
    const int startsEach = startCount(options, unaided.starts);
    StartTally tally(progress, (most - least + 1) * startsEach);
    PeakCountChoice choice;
    std::size_t lowest = 0;  // the lowest BIC, pinned or not
    for (int peaks = least; peaks <= most; ++peaks) {
        UnaidedOptions each = unaided;
        each.peaks = peaks;
        MultiStartFit fit = fitUnaided(curves, options, each, interruption, tally);
        choice.rows.push_back(rowOf(fit, curves, options, peaks, interruption));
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
        if (range.automatic && peaks == most && recent + 2 >= choice.rows.size() && most < kMostPeaks) {
            ++most;
            tally.extend(startsEach);
        }
    }
    tally.finish();
    return choice;
}

}  // namespace tsc::fit

// SPDX-License-Identifier: MIT
#include "lab/session_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "fit/fit_option_fault.h"
#include "fit/multi_start.h"
#include "fit/peak_block.h"
#include "fit/poisson_reweighting.h"
#include "fit/start_values.h"
#include "kinetics/kinetic_orders.h"
#include "kinetics/physical_constants.h"

namespace tsc::lab {
namespace {

const LabCurve& firstIncluded(const SessionState& state)
{
    // The result refers into `state`, so it must not outlive it; a temporary state would leave it
    // dangling.
    for (const LabCurve& curve : state.curves)
        if (curve.included)
            return curve;
    throw std::invalid_argument("no curve is included in the fit");
}

// Weights from a sigma column want one on every curve fitted.
void refuseMissingSigma(const SessionState& state)
{
    // A missing column matters only for weights by sigma, and only on included curves: one left
    // out may lack it.
    if (state.settings.weighting != fit::Weighting::Sigma)
        return;
    for (const LabCurve& curve : state.curves)
        if (curve.included && !curve.sigma)
            throw std::invalid_argument("'" + curve.path.toStdString() +
                                        "' has no sigma column: give its column for weights by column");
}

void refuseInvalid(const fit::FitOptions& options, const fit::PeakCountRange& range, int starts)
{
    // Runs before the fit starts, so options the fit would refuse cost no computing time and reach
    // the user as one described reason.
    if (const std::optional<fit::FitOptionFault> fault = fit::validate(options, range, starts))
        throw std::invalid_argument(fit::describe(*fault));
}

LabResult resultOf(fit::FitOptions options, fit::MultiStartFit fit)
{
    // The starts the fit really used replace those asked for. An unaided fit has none beforehand,
    // and the saved result must hold one start for each peak, which checkResult insists on.
    options.start = std::move(fit.start);
    return {std::move(options), std::move(fit.result), {}};
}

// The measured current at `temperature`, linear between the points.
double measuredAt(const analysis::MeasuredCurve& curve, double temperature)
{
    const std::vector<double>& t = curve.temperatures;
    // The binary search needs temperatures in ascending order. It finds the first point at or
    // above the temperature, so a value outside the curve takes the nearest end's current instead
    // of being extrapolated.
    const auto above = std::lower_bound(t.begin(), t.end(), temperature);
    if (above == t.begin())
        return curve.currents.front();
    if (above == t.end())
        return curve.currents.back();
    const std::size_t i = static_cast<std::size_t>(above - t.begin());
    // Here t[i - 1] is below the temperature and t[i] at or above it, so the divisor is above 0.
    // At 301 K between 300 K with current 1 and 302 K with current 3 the share is 0.5 and the
    // result 2.
    const double share = (temperature - t[i - 1]) / (t[i] - t[i - 1]);
    return curve.currents[i - 1] + share * (curve.currents[i] - curve.currents[i - 1]);
}

}  // namespace

std::vector<fit::RatedCurve> ratedCurves(const SessionState& state)
{
    // The entries hold plain pointers to the points and sigmas the state's curves own, so the
    // state must live as long as they are used. A curve without a sigma column gives a null
    // pointer.
    std::vector<fit::RatedCurve> rated;
    for (const LabCurve& curve : state.curves)
        if (curve.included)
            rated.push_back({curve.points.get(), curve.rate, curve.sigma.get()});
    if (rated.empty())
        throw std::invalid_argument("no curve is included in the fit");
    return rated;
}

fit::FitOptions fitOptionsOf(const SessionState& state)
{
    const LabSettings& settings = state.settings;
    fit::FitOptions options;
    options.order = settings.order;
    options.spread = settings.spread;
    options.area = settings.area;
    options.background = settings.background;
    options.maxIterations = settings.maxIterations;
    options.weighting = settings.weighting;
    // The units the data are in, as fit takes them from the files.
    for (const LabCurve& curve : state.curves)
        if (curve.included) {
            // The first included curve decides for the whole fit; without one the default stays,
            // and ratedCurves is what refuses that case.
            options.signal = curve.signal;
            break;
        }
    for (std::size_t p = 0; p < state.peaks.size(); ++p) {
        const LabPeak& peak = state.peaks[p];
        options.start.push_back(peak.start);
        // Listed in the order of fit::Parameter's numbers, because k below serves both as the
        // index here and as the parameter. The width goes through startWidthOf, so holding a width
        // of 0 holds the fit's starting width.
        const double values[] = {peak.start.energy,         peak.start.log10Frequency, peak.start.filled,
                                 peak.start.orderParameter, peak.start.total,          startWidthOf(peak.start)};
        // A held width without a spread has nothing to hold.
        for (std::size_t k = 0; k < peak.fixed.size(); ++k)
            if (peak.fixed[k] &&
                (static_cast<fit::Parameter>(k) != fit::Parameter::Width || options.spread != kinetics::Spread::None))
                options.fixed.push_back({static_cast<int>(p), static_cast<fit::Parameter>(k), values[k]});
        // A bound of a held value, or of a parameter the order has not, has nothing to hold.
        for (std::size_t k = 0; k < peak.bounds.size(); ++k)
            if (peak.bounds[k] && !peak.fixed[k] &&
                (static_cast<fit::Parameter>(k) != fit::Parameter::OrderParameter ||
                 fit::hasOrderParameter(options.order)))
                options.bounds.push_back({static_cast<int>(p), static_cast<fit::Parameter>(k), *peak.bounds[k]});
    }
    return options;
}

fit::UnaidedOptions unaidedOptionsOf(const LabSettings& settings)
{
    fit::UnaidedOptions unaided;
    unaided.peaks = settings.peaks;
    unaided.starts = settings.starts;
    unaided.smoothing = settings.smoothing;
    unaided.prominence = settings.prominence;
    return unaided;
}

LabResult runSessionFit(const SessionState& state, Interruption* interruption, fit::FitProgress* progress)
{
    // The number of peaks is chosen automatically only while the session has none; peaks already
    // placed take precedence over that setting.
    if (state.peaks.empty() && state.settings.automaticPeaks)
        return runPeakCountChoice(state, interruption, progress);
    refuseMissingSigma(state);
    const std::vector<fit::RatedCurve> rated = ratedCurves(state);
    const fit::FitOptions options = fitOptionsOf(state);
    if (state.peaks.empty()) {
        // Without peaks the number comes from the settings. The range runs from that number to
        // itself, and false marks it as given, not chosen.
        const int peaks = state.settings.peaks;
        refuseInvalid(options, {peaks, peaks, false}, state.settings.starts);
        return resultOf(options,
                        fit::fitUnaided(rated, options, unaidedOptionsOf(state.settings), interruption, progress));
    }
    // From here on the session's own peaks set the number, and settings.peaks plays no part.
    const int peaks = static_cast<int>(state.peaks.size());
    refuseInvalid(options, {peaks, peaks, false}, state.settings.starts);
    // The seed is a constant, not drawn anew for each run, so the same session does not get a
    // different seed when fitted again.
    return resultOf(options,
                    fit::fitFromStarts(rated, options, state.settings.starts, fit::kStartSeed, interruption, progress));
}

LabResult runPeakCountChoice(const SessionState& state, Interruption* interruption, fit::FitProgress* progress)
{
    refuseMissingSigma(state);
    const std::vector<fit::RatedCurve> rated = ratedCurves(state);
    fit::FitOptions options = fitOptionsOf(state);
    // The choice fits each number unaided: the peaks' starts and fixed values are not its.
    options.start.clear();
    options.fixed.clear();
    options.bounds.clear();
    // Tries from one peak up to the most the fit allows; true marks the number as the fit's to
    // choose.
    const fit::PeakCountRange range{1, fit::kMostPeaks, true};
    refuseInvalid(options, range, state.settings.starts);
    fit::PeakCountChoice choice =
        fit::choosePeakCount(rated, options, range, unaidedOptionsOf(state.settings), interruption, progress);
    // Only the fit is moved out of the choice here; its rows and the chosen index are still intact
    // for the lines below.
    LabResult result = resultOf(options, std::move(choice.fit));
    result.peakCounts = std::move(choice.rows);
    result.chosenRow = choice.chosen;
    return result;
}

std::vector<LabPeak> foundPeaks(const SessionState& state, Interruption* interruption)
{
    const std::vector<fit::RatedCurve> rated = ratedCurves(state);
    fit::FitOptions options = fitOptionsOf(state);
    // The present peaks are left out so that the search starts from the curves alone; the new list
    // then replaces them, without fixed marks or bounds.
    options.start.clear();
    options.fixed.clear();
    options.bounds.clear();
    std::vector<LabPeak> peaks;
    // As fitUnaided finds them: Poisson likelihood's first round by Poisson's weights.
    for (const fit::PeakValues& start :
         fit::unaidedStart(rated, fit::firstRoundOptions(options), unaidedOptionsOf(state.settings), interruption))
        peaks.push_back({start, {}});
    return peaks;
}

std::vector<analysis::PeakReport> analysisOf(const SessionState& state, Interruption* interruption)
{
    // Only the first included curve is analysed, at its own rate, even when several are fitted
    // together.
    const LabCurve& curve = firstIncluded(state);
    analysis::AnalysisOptions options;
    options.smoothing = state.settings.smoothing;
    options.prominence = state.settings.prominence;
    options.rate = curve.rate;
    return analysis::analyzeCurve(*curve.points, options, interruption).peaks;
}

fit::MaximumFrame maximumFrameOf(const SessionState& state)
{
    const LabCurve& curve = firstIncluded(state);
    // The first temperature serves as the start of heating, so the curve needs at least one point.
    // Rate and temperature come from the same curve: a peak's maximum shifts with the rate, and
    // mixing curves would misplace it.
    return {curve.rate, curve.points->temperatures.front(), state.settings.area};
}

LabPeak peakAt(const SessionState& state, double temperature)
{
    const LabCurve& curve = firstIncluded(state);
    const fit::MaximumFrame frame = maximumFrameOf(state);
    // A first guess of the depth from the temperature alone, E = 30 kT: at 300 K that is about
    // 0.78 eV.
    const double energy = 30 * kinetics::kBoltzmannEv * temperature;
    // The curve must have points, since the end iterator is read if there are none. The magnitude
    // is taken below so that a curve with only negative currents still gives a height above 0: a
    // largest current of -2e-9 gives 2e-12.
    const double largest = *std::max_element(curve.points->currents.begin(), curve.points->currents.end());
    // A peak needs some height: at least a thousandth of the curve's.
    const double height = std::max(measuredAt(*curve.points, temperature), 1e-3 * std::abs(largest));
    LabPeak peak;
    peak.start = fit::peakValuesOf({temperature, height, energy}, frame);
    // The order's own parameter is not something a maximum tells, so it starts from the table's
    // value, and only for an order that has one.
    if (const kinetics::KineticOrder& row = kinetics::kineticOrderOf(state.settings.order); row.hasParameter)
        peak.start.orderParameter = row.parameter.fitStart;
    return peak;
}

LabPeak peakMovedTo(const SessionState& state, const LabPeak& peak, double temperature)
{
    const fit::MaximumFrame frame = maximumFrameOf(state);
    // The old peak is read as a maximum, its height and energy are kept, and the values for the
    // new temperature are worked out in the same frame. Only the frequency and the filled traps
    // are taken over; the energy, total, width, fixed marks and bounds stay as they were.
    const fit::PeakMaximum old = fit::peakMaximumOf(peak.start, frame);
    LabPeak moved = peak;
    const fit::PeakValues values = fit::peakValuesOf({temperature, old.current, old.energy}, frame);
    moved.start.log10Frequency = values.log10Frequency;
    moved.start.filled = values.filled;
    return moved;
}

// A width of 0 means none was given. NaN is not above 0 either and also gives the starting width.
double startWidthOf(const fit::PeakValues& values) { return values.width > 0 ? values.width : fit::kStartWidth; }

fit::PeakMaximum maximumOf(const SessionState& state, const fit::PeakValues& values)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Without an included curve there is no frame to read a maximum in;
    // a peak without E or n0 above 0 has none.
    const bool framed =
        std::any_of(state.curves.begin(), state.curves.end(), [](const LabCurve& curve) { return curve.included; });
    // Written as not above 0 so that NaN counts as missing too. The energy is handed back even
    // without a maximum.
    if (!framed || !(values.energy > 0) || !(values.filled > 0))
        return {nan, nan, values.energy};
    // Only a domain error, values with no maximum to compute, becomes NaN; other exceptions go on
    // to the caller.
    try {
        return fit::peakMaximumOf(values, maximumFrameOf(state));
    } catch (const std::domain_error&) {
        return {nan, nan, values.energy};
    }
}

}  // namespace tsc::lab

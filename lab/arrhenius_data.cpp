// SPDX-License-Identifier: MIT
#include "lab/arrhenius_data.h"

#include <QCoreApplication>

#include <cmath>
#include <exception>

#include "fit/peak_maximum.h"
#include "kinetics/physical_constants.h"
#include "lab/session_fit.h"

namespace tsc::lab {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("tsc::lab::ArrheniusData", text); }

analysis::AnalysisOptions optionsFor(const SessionState& state, const LabCurve& curve)
{
    analysis::AnalysisOptions options;
    options.smoothing = state.settings.smoothing;
    options.prominence = state.settings.prominence;
    options.rate = curve.rate;
    return options;
}

// Where the session's peak has its maximum, K; NaN where it has none.
double temperatureOfPeak(const SessionState& state, int peak)
{
    const auto index = static_cast<std::size_t>(peak);
    if (peak < 0 || index >= state.peaks.size())
        return std::numeric_limits<double>::quiet_NaN();
    if (state.result && index < state.result->result.peaks.size())
        return state.result->result.peaks[index].peakTemperature;
    try {
        return fit::peakMaximumOf(state.peaks[index].start, maximumFrameOf(state)).temperature;
    } catch (const std::exception&) {
        // A start whose maximum lies before the curve: the first maximum then.
        return std::numeric_limits<double>::quiet_NaN();
    }
}

const analysis::PeakReport* nearestMaximum(const std::vector<analysis::PeakReport>& peaks, double temperature)
{
    const analysis::PeakReport* nearest = nullptr;
    for (const analysis::PeakReport& report : peaks) {
        if (report.kind != analysis::PeakKind::Maximum)
            continue;
        if (!nearest || (std::isfinite(temperature) && std::abs(report.peakTemperature - temperature) <
                                                           std::abs(nearest->peakTemperature - temperature)))
            nearest = &report;
    }
    return nearest;
}

}  // namespace

ArrheniusLine initialRiseOf(const SessionState& state, int peak)
{
    ArrheniusLine line;
    std::vector<analysis::PeakReport> peaks;
    try {
        peaks = analysisOf(state);
    } catch (const std::exception& e) {
        line.missing = QString::fromStdString(e.what());
        return line;
    }
    const analysis::PeakReport* report = nearestMaximum(peaks, temperatureOfPeak(state, peak));
    if (!report) {
        line.missing = tr("no peak found");
        return line;
    }
    const analysis::InitialRiseLine& rise = report->initialRise;
    for (std::size_t i = 0; i < rise.inverseTemperatures.size(); ++i) {
        line.x.push_back(1000 * rise.inverseTemperatures[i]);
        line.y.push_back(rise.logCurrents[i]);
    }
    line.slope = rise.slope / 1000;
    line.intercept = rise.intercept;
    line.energy = report->energyInitialRise;
    line.energySd = report->energyInitialRiseSd;
    line.peakTemperature = report->peakTemperature;
    if (!std::isfinite(line.slope))
        line.missing = tr("too few points on the rise");
    return line;
}

ArrheniusLine heatingRateOf(const SessionState& state)
{
    ArrheniusLine line;
    std::vector<double> temperatures;
    std::vector<double> rates;
    try {
        for (const LabCurve& curve : state.curves) {
            if (!curve.included)
                continue;
            const analysis::CurveAnalysis analysed = analysis::analyzeCurve(*curve.points, optionsFor(state, curve));
            const analysis::PeakReport* largest = nullptr;
            for (const analysis::PeakReport& report : analysed.peaks)
                if (report.kind == analysis::PeakKind::Maximum &&
                    (!largest || report.peakCurrent > largest->peakCurrent))
                    largest = &report;
            if (!largest) {
                line.missing = tr("a curve without a peak");
                return line;
            }
            temperatures.push_back(largest->peakTemperature);
            rates.push_back(curve.rate);
            line.x.push_back(1000 / largest->peakTemperature);
            line.y.push_back(std::log(largest->peakTemperature * largest->peakTemperature / curve.rate));
        }
        const analysis::HeatingRateResult result = analysis::heatingRateMethod(temperatures, rates);
        line.slope = result.slope / 1000;
        line.intercept = result.intercept;
        line.energy = result.energy;
        line.energySd = result.energySd;
        line.frequency = result.frequency;
    } catch (const std::exception& e) {
        // Fewer than two rates, most often: say so rather than draw nothing.
        line.missing =
            rates.size() < 2 ? tr("include curves at two or more heating rates") : QString::fromStdString(e.what());
    }
    return line;
}

}  // namespace tsc::lab

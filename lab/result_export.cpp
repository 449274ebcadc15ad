// SPDX-License-Identifier: MIT
#include "lab/result_export.h"

#include <charconv>
#include <cmath>

#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "kinetics/kinetic_orders.h"
#include "lab/session_fit.h"

namespace tsc::lab {
namespace {

analysis::SignalKind signalOf(const SessionState& state)
{
    for (const LabCurve& curve : state.curves)
        if (curve.included)
            return curve.signal;
    return analysis::SignalKind::Current;
}

const char* unitOf(analysis::SignalKind signal) { return signal == analysis::SignalKind::Counts ? "counts" : "A"; }

const char* weightsWord(fit::Weighting weighting)
{
    switch (weighting) {
    case fit::Weighting::Poisson: return "poisson";
    case fit::Weighting::PoissonLikelihood: return "poisson-ml";
    case fit::Weighting::Relative: return "relative";
    case fit::Weighting::Sigma: return "column";
    case fit::Weighting::None: break;
    }
    return "none";
}

std::string atBoundText(const std::vector<fit::Parameter>& parameters, kinetics::Order order)
{
    std::string text;
    for (const fit::Parameter parameter : parameters)
        text += (text.empty() ? "" : ",") + fit::userParameterName(order, parameter);
    return text.empty() ? "-" : text;
}

std::string header(const fit::FitOptions& options, bool counts)
{
    std::string text = "peak\tE_eV\tE_sd\tnu_per_s\tlog10_nu_sd";
    if (!counts)
        text += "\tn0_per_cm2\tn0_sd";
    if (const char* own = kinetics::orderParameterKey(options.order))
        text += std::string("\t") + own + "\t" + own + "_sd";
    if (fit::totalInBlock(options))
        text += "\tN_per_cm2\tN_sd";
    return text + (counts ? "\tTm_K\tIm_counts\tarea_counts\tat_bound\n" : "\tTm_K\tIm_A\tarea_C\tat_bound\n");
}

std::string peakRow(std::size_t p, const fit::PeakEstimate& peak, const fit::FitOptions& options, bool counts,
                    const fit::RatedCurve& first)
{
    std::string text = std::to_string(p + 1);
    for (const double value :
         {peak.value.energy, peak.sd.energy, std::pow(10.0, peak.value.log10Frequency), peak.sd.log10Frequency})
        text += "\t" + shortestText(value);
    if (!counts)
        text += "\t" + shortestText(peak.value.filled) + "\t" + shortestText(peak.sd.filled);
    if (kinetics::orderParameterKey(options.order))
        text += "\t" + shortestText(peak.value.orderParameter) + "\t" + shortestText(peak.sd.orderParameter);
    if (fit::totalInBlock(options))
        text += "\t" + shortestText(peak.value.total) + "\t" + shortestText(peak.sd.total);
    const double amount =
        counts ? analysis::countsOfIntegral(peak.charge * first.rate, first.curve->temperatures) : peak.charge;
    for (const double value : {peak.peakTemperature, peak.peakCurrent, amount})
        text += "\t" + shortestText(value);
    return text + "\t" + atBoundText(peak.atBound, options.order) + "\n";
}

std::string backgroundLines(const fit::FitResult& result, fit::BackgroundKind kind, const std::string& unit)
{
    std::string text;
    const auto line = [&](const std::string& key, const std::string& file, const std::string& unitEnd, double value,
                          double sd) {
        text += "background_" + key + file + unitEnd + "\t" + shortestText(value) + "\n";
        text += "background_" + key + "_sd" + file + unitEnd + "\t" + shortestText(sd) + "\n";
    };
    for (std::size_t c = 0; kind != fit::BackgroundKind::None && c < result.backgrounds.size(); ++c) {
        const fit::CurveBackground& value = result.backgrounds[c];
        const fit::CurveBackground& sd = result.backgroundDeviations[c];
        const std::string file = "_" + std::to_string(c + 1);
        if (kind == fit::BackgroundKind::Linear) {
            line("intercept", file, "_" + unit, value.intercept, sd.intercept);
            line("slope", file, "_" + unit + "_per_K", value.slope, sd.slope);
            continue;
        }
        line("A", file, "_" + unit, value.intercept, sd.intercept);
        line("B", file, "_" + unit, value.amplitude, sd.amplitude);
        line("C", file, "_K", value.scale, sd.scale);
        std::string bound;
        for (const std::string& key : result.backgroundAtBound[c])
            bound += (bound.empty() ? "" : ",") + key;
        text += "background_at_bound" + file + "\t" + (bound.empty() ? "-" : bound) + "\n";
    }
    return text;
}

}  // namespace

std::string shortestText(double value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string resultTable(const SessionState& state, const LabResult& lab)
{
    const fit::FitResult& result = lab.result;
    const fit::FitOptions& options = lab.options;
    const analysis::SignalKind signal = signalOf(state);
    const bool counts = signal == analysis::SignalKind::Counts;
    const fit::RatedCurve first = ratedCurves(state).front();
    std::string text = header(options, counts);
    for (std::size_t p = 0; p < result.peaks.size(); ++p)
        text += peakRow(p, result.peaks[p], options, counts, first);
    text += "\nFOM_percent\t" + shortestText(result.fomPercent) + "\n";
    text += "reduced_chi2\t" + shortestText(result.reducedChi2) + "\n";
    text += "points\t" + std::to_string(result.points) + "\n";
    text += "free_parameters\t" + std::to_string(result.freeParameters) + "\n";
    text += "R2\t" + shortestText(result.r2) + "\n";
    text += "AIC\t" + shortestText(result.aic) + "\n";
    text += "BIC\t" + shortestText(result.bic) + "\n";
    text += std::string("weights\t") + weightsWord(options.weighting) + "\n";
    text += backgroundLines(result, options.background, unitOf(signal));
    text += "iterations\t" + std::to_string(result.iterations) + "\n";
    text += std::string("converged\t") + (result.converged ? "yes" : "no") + "\n";
    if (!result.converged)
        text += "reason\t" + result.reason + "\n";
    return text;
}

std::string fittedCurveTable(const SessionState& state, const LabResult& lab)
{
    const std::vector<fit::RatedCurve> rated = ratedCurves(state);
    const std::string unit = unitOf(signalOf(state));
    const bool background = lab.options.background != fit::BackgroundKind::None;
    std::vector<QString> names;
    for (const LabCurve& curve : state.curves)
        if (curve.included)
            names.push_back(curve.path);
    std::string text = rated.size() > 1 ? "file\t" : "";
    text += "temperature_K\tmeasured_" + unit + "\tfitted_" + unit;
    for (std::size_t p = 1; p <= lab.result.peaks.size(); ++p)
        text += "\tpeak" + std::to_string(p) + "_" + unit;
    text += background ? "\tbackground_" + unit + "\n" : "\n";
    for (std::size_t c = 0; c < rated.size(); ++c) {
        const fit::ModelCurve model = fit::evaluateModel(lab.result, lab.options, rated[c], static_cast<int>(c));
        const analysis::MeasuredCurve& curve = *rated[c].curve;
        for (std::size_t i = 0; i < curve.temperatures.size(); ++i) {
            double fitted = model.background[i];
            for (const std::vector<double>& peak : model.peaks)
                fitted += peak[i];
            if (rated.size() > 1)
                text += names[c].toStdString() + "\t";
            text += shortestText(curve.temperatures[i]) + "\t" + shortestText(curve.currents[i]) + "\t" +
                    shortestText(fitted);
            for (const std::vector<double>& peak : model.peaks)
                text += "\t" + shortestText(peak[i]);
            text += background ? "\t" + shortestText(model.background[i]) + "\n" : "\n";
        }
    }
    return text;
}

std::string peakCountTable(const LabResult& result)
{
    if (result.peakCounts.empty())
        return {};
    std::string text = "peaks\tFOM_percent\tBIC\tpinned\n";
    for (const fit::PeakCountRow& row : result.peakCounts)
        text += std::to_string(row.peaks) + "\t" + shortestText(row.fomPercent) + "\t" + shortestText(row.bic) + "\t" +
                (row.pinned ? "yes" : "no") + "\n";
    return text;
}

}  // namespace tsc::lab

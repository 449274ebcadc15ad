// SPDX-License-Identifier: MIT
#include "fit/result_table.h"

#include <charconv>
#include <cmath>

#include "fit/model_factors.h"
#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "kinetics/kinetic_orders.h"

namespace tsc::fit {
namespace {

// "E,nu", or "-" for none.
std::string atBoundText(const std::vector<Parameter>& parameters, const FitOptions& options)
{
    std::string text;
    for (const Parameter parameter : parameters)
        text +=
            (text.empty() ? "" : ",") + (parameter == Parameter::Width ? std::string(widthKey(options.spread))
                                                                       : userParameterName(options.order, parameter));
    return text.empty() ? "-" : text;
}

// Each file's background, a line per value and one per deviation
// (background_KEY_N_UNIT, background_KEY_sd_N_UNIT): a straight line's
// intercept and slope; an exponential's A, B (at the file's last
// temperature) and C, and which of B and C ended at a bound; nothing
// without a background. `unit` is the measured values'.
std::string backgroundLines(const FitResult& result, BackgroundKind kind, const std::string& unit)
{
    std::string text;
    const auto line = [&](const std::string& key, const std::string& file, const std::string& unitEnd, double value,
                          double sd) {
        text += "background_" + key + file + unitEnd + "\t" + tableNumber(value) + "\n";
        text += "background_" + key + "_sd" + file + unitEnd + "\t" + tableNumber(sd) + "\n";
    };
    for (std::size_t c = 0; kind != BackgroundKind::None && c < result.backgrounds.size(); ++c) {
        const CurveBackground& value = result.backgrounds[c];
        const CurveBackground& sd = result.backgroundDeviations[c];
        const std::string file = "_" + std::to_string(c + 1);
        if (kind == BackgroundKind::Linear) {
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

std::string tableNumber(double value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

const char* signalUnit(analysis::SignalKind signal) { return signal == analysis::SignalKind::Counts ? "counts" : "A"; }

std::string peakColumns(const FitOptions& options, analysis::SignalKind signal)
{
    const bool total = totalInBlock(options);
    const char* width = widthKey(options.spread);
    const char* own = kinetics::orderParameterKey(options.order);
    const bool counts = signal == analysis::SignalKind::Counts;
    // n0 from counts would be a density of no meaning: the fit keeps it to itself.
    std::string text = counts ? "peak\tE_eV\tE_sd\tnu_per_s\tlog10_nu_sd"
                              : "peak\tE_eV\tE_sd\tnu_per_s\tlog10_nu_sd\tn0_per_cm2\tn0_sd";
    if (own)
        text += std::string("\t") + own + "\t" + own + "_sd";
    if (total)
        text += "\tN_per_cm2\tN_sd";
    if (width)
        text += std::string("\t") + width + "_eV\t" + width + "_sd_eV";
    return text + (counts ? "\tTm_K\tIm_counts\tarea_counts\tat_bound" : "\tTm_K\tIm_A\tarea_C\tat_bound");
}

std::string peakFields(const FitResult& result, std::size_t p, const FitOptions& options, analysis::SignalKind signal)
{
    const bool total = totalInBlock(options);
    const char* own = kinetics::orderParameterKey(options.order);
    const PeakEstimate& peak = result.peaks[p];
    std::string text = std::to_string(p + 1);
    for (const double value :
         {peak.value.energy, peak.sd.energy, std::pow(10.0, peak.value.log10Frequency), peak.sd.log10Frequency})
        text += "\t" + tableNumber(value);
    if (signal != analysis::SignalKind::Counts)
        text += "\t" + tableNumber(peak.value.filled) + "\t" + tableNumber(peak.sd.filled);
    if (own)
        text += "\t" + tableNumber(peak.value.orderParameter) + "\t" + tableNumber(peak.sd.orderParameter);
    if (total)
        text += "\t" + tableNumber(peak.value.total) + "\t" + tableNumber(peak.sd.total);
    if (options.spread != kinetics::Spread::None)
        text += "\t" + tableNumber(peak.value.width) + "\t" + tableNumber(peak.sd.width);
    for (const double value : {peak.peakTemperature, peak.peakCurrent, peakAmount(peak, signal)})
        text += "\t" + tableNumber(value);
    return text + "\t" + atBoundText(peak.atBound, options);
}

std::string weightsText(Weighting weighting, const std::string& sigmaColumn)
{
    switch (weighting) {
    case Weighting::Poisson: return "poisson";
    case Weighting::PoissonLikelihood: return "poisson-ml";
    case Weighting::Relative: return "relative";
    case Weighting::Sigma: return "column=" + sigmaColumn;
    case Weighting::None: break;
    }
    return "none";
}

std::string resultTable(const FitResult& result, const FitOptions& options, const std::string& weights)
{
    std::string text = peakColumns(options, options.signal) + "\n";
    for (std::size_t p = 0; p < result.peaks.size(); ++p)
        text += peakFields(result, p, options, options.signal) + "\n";
    text += "\nFOM_percent\t" + tableNumber(result.fomPercent) + "\n";
    text += "reduced_chi2\t" + tableNumber(result.reducedChi2) + "\n";
    text += "points\t" + std::to_string(result.points) + "\n";
    text += "free_parameters\t" + std::to_string(result.freeParameters) + "\n";
    text += "R2\t" + tableNumber(result.r2) + "\n";
    text += "AIC\t" + tableNumber(result.aic) + "\n";
    text += "BIC\t" + tableNumber(result.bic) + "\n";
    text += "weights\t" + weights + "\n";
    text += backgroundLines(result, options.background, signalUnit(options.signal));
    text += "iterations\t" + std::to_string(result.iterations) + "\n";
    text += std::string("converged\t") + (result.converged ? "yes" : "no") + "\n";
    if (!result.converged)
        text += "reason\t" + result.reason + "\n";
    return text;
}

std::string peakCountTable(std::span<const PeakCountRow> rows)
{
    std::string text = "peaks\tFOM_percent\tBIC\tpinned\n";
    for (const PeakCountRow& row : rows)
        text += std::to_string(row.peaks) + "\t" + tableNumber(row.fomPercent) + "\t" + tableNumber(row.bic) + "\t" +
                (row.pinned ? "yes" : "no") + "\n";
    return text;
}

std::string fittedCurveTable(std::span<const RatedCurve> curves, std::span<const std::string> names,
                             std::span<const ModelCurve> models, const FitOptions& options)
{
    const std::string unit = signalUnit(options.signal);
    const bool background = options.background != BackgroundKind::None;
    std::string text = curves.size() > 1 ? "file\t" : "";
    text += "temperature_K\tmeasured_" + unit + "\tfitted_" + unit;
    for (std::size_t p = 1; !models.empty() && p <= models.front().peaks.size(); ++p)
        text += "\tpeak" + std::to_string(p) + "_" + unit;
    text += background ? "\tbackground_" + unit + "\n" : "\n";
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const analysis::MeasuredCurve& curve = *curves[c].curve;
        const ModelCurve& model = models[c];
        for (std::size_t i = 0; i < curve.temperatures.size(); ++i) {
            double fitted = model.background[i];
            for (const std::vector<double>& peak : model.peaks)
                fitted += peak[i];
            if (curves.size() > 1)
                text += names[c] + "\t";
            text +=
                tableNumber(curve.temperatures[i]) + "\t" + tableNumber(curve.currents[i]) + "\t" + tableNumber(fitted);
            for (const std::vector<double>& peak : model.peaks)
                text += "\t" + tableNumber(peak[i]);
            text += background ? "\t" + tableNumber(model.background[i]) + "\n" : "\n";
        }
    }
    return text;
}

}  // namespace tsc::fit

// SPDX-License-Identifier: MIT
#include "cli/summary_table.h"

#include <cstdio>

#include "model/curve_constants.h"
#include "model/exceptions.h"
#include "model/fpu.h"

namespace tsc::cli {
namespace {

// The interval weight h = (end - start)/divisions exactly as the model derives
// it; NaN where the inputs were not read or the derivation faults.
double modelWeight(const std::optional<CurveInputs>& inputs)
{
    if (!inputs)
        return analysis::kNaN;
    try {
        const fpu::Scope scope;
        return deriveCurveConstants(*inputs).weight;
    } catch (const Exception&) {
        return analysis::kNaN;
    }
}

}  // namespace

std::string preciseText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string summaryLine(const char* key, const std::string& value, const char* unit)
{
    return std::string(key) + '\t' + value + '\t' + unit + '\n';
}

std::string curveShapeLines(const analysis::CurveSummary& curve, NumberText number, const char* peakUnit)
{
    return summaryLine("rows", std::to_string(curve.rows), "") +
           summaryLine("first_temperature", number(curve.firstTemperature), "K") +
           summaryLine("last_temperature", number(curve.lastTemperature), "K") +
           summaryLine("peak_temperature", number(curve.peakTemperature), "K") +
           summaryLine("peak_current", number(curve.peakCurrent), peakUnit) +
           summaryLine("peak_inside_range", curve.peakInsideRange ? "yes" : "no", "") +
           summaryLine("half_max_low", number(curve.halfMaxLow), "K") +
           summaryLine("half_max_high", number(curve.halfMaxHigh), "K") + summaryLine("fwhm", number(curve.fwhm), "K") +
           summaryLine("symmetry_factor", number(curve.symmetryFactor), "");
}

std::string energyLines(const analysis::CurveSummary& curve, NumberText number)
{
    return summaryLine("energy_initial_rise", number(curve.energyInitialRise), "eV") +
           summaryLine("energy_peak_shape", number(curve.energyPeakShape), "eV") +
           summaryLine("energy_peak_shape_sd", number(curve.energyPeakShapeSd), "eV");
}

std::string compositeLine(bool composite) { return summaryLine("composite", composite ? "yes" : "no", ""); }

std::string skippedRowsLine(const analysis::CurveSummary& curve)
{
    return curve.skippedRows == 0 ? std::string() : summaryLine("skipped_rows", std::to_string(curve.skippedRows), "");
}

std::string faithfulSummaryTable(const analysis::CurveSummary& curve, const std::optional<CurveInputs>& inputs,
                                 bool failed)
{
    // The model weighs its integral by h and divides by the rate as entered:
    // the curve is that of a heating rate of rate/h in K/s, one row per
    // kelvin, so the charge is the sum of the currents times 1 K over it.
    const double weight = modelWeight(inputs);
    const double rate = inputs ? inputs->heatingRate : analysis::kNaN;
    const double effectiveRate = rate / weight;
    const double charge = curve.currentSum / effectiveRate + 0.0;  // no rows: 0, not -0
    const double trapCharge = inputs ? kModelElementaryCharge * (inputs->area * kAreaScale) *
                                           (inputs->trapDensity * static_cast<double>(kDensityScale))
                                     : analysis::kNaN;
    std::string table = curveShapeLines(curve, preciseText);
    table += summaryLine("step_weight", preciseText(weight), "K");
    table += summaryLine("effective_heating_rate", preciseText(effectiveRate), "K/s");
    table += summaryLine("released_charge", preciseText(charge), "C");
    table += summaryLine("released_fraction", preciseText(charge / trapCharge), "");
    table += energyLines(curve, preciseText);
    table += compositeLine(curve.composite);
    table += skippedRowsLine(curve);
    if (failed)
        table += summaryLine("failed", "yes", "");
    return table;
}

}  // namespace tsc::cli

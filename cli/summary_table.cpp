#include "cli/summary_table.h"

#include <cstdio>

#include "model/curve_constants.h"
#include "model/exceptions.h"
#include "model/fpu.h"

namespace tsc::cli {
namespace {

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string line(const char* key, const std::string& value, const char* unit)
{
    return std::string(key) + '\t' + value + '\t' + unit + '\n';
}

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

std::string summaryTable(const analysis::CurveSummary& s, const std::optional<CurveInputs>& inputs, bool failed)
{
    // The model weighs its integral by h and divides by the rate as entered:
    // the curve is that of a heating rate of rate/h in K/s, one row per
    // kelvin, so the charge is the sum of the currents times 1 K over it.
    const double weight = modelWeight(inputs);
    const double rate = inputs ? inputs->heatingRate : analysis::kNaN;
    const double effectiveRate = rate / weight;
    const double charge = s.currentSum / effectiveRate + 0.0;  // no rows: 0, not -0
    const double trapCharge = inputs ? kElementaryCharge * (inputs->area * kAreaScale) *
                                           (inputs->trapDensity * static_cast<double>(kDensityScale))
                                     : analysis::kNaN;

    std::string table;
    table += line("rows", std::to_string(s.rows), "");
    table += line("first_temperature", number(s.firstTemperature), "K");
    table += line("last_temperature", number(s.lastTemperature), "K");
    table += line("peak_temperature", number(s.peakTemperature), "K");
    table += line("peak_current", number(s.peakCurrent), "A");
    table += line("peak_inside_range", s.peakInsideRange ? "yes" : "no", "");
    table += line("half_max_low", number(s.halfMaxLow), "K");
    table += line("half_max_high", number(s.halfMaxHigh), "K");
    table += line("fwhm", number(s.fwhm), "K");
    table += line("symmetry_factor", number(s.symmetryFactor), "");
    table += line("step_weight", number(weight), "K");
    table += line("effective_heating_rate", number(effectiveRate), "K/s");
    table += line("released_charge", number(charge), "C");
    table += line("released_fraction", number(charge / trapCharge), "");
    table += line("energy_initial_rise", number(s.energyInitialRise), "eV");
    table += line("energy_peak_shape", number(s.energyPeakShape), "eV");
    if (failed)
        table += line("failed", "yes", "");
    return table;
}

}  // namespace tsc::cli

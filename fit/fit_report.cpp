// SPDX-License-Identifier: MIT
#include "fit/fit_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "kinetics/kinetic_orders.h"

namespace tsc::fit {
namespace {

// lmfit's seven significant digits.
std::string shortText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

std::string statisticLine(const char* label, const std::string& value)
{
    char text[48];
    std::snprintf(text, sizeof text, "    %-19s= ", label);
    return text + value + "\n";
}

std::string variableLine(const ReportVariable& variable, std::size_t width)
{
    std::string line =
        "    " + variable.name + ":" + std::string(width - variable.name.size() + 1, ' ') + shortText(variable.value);
    if (variable.fixed)
        return line + " (fixed)\n";
    line += " +/- " + shortText(variable.sd);
    if (std::isfinite(variable.sd) && variable.value != 0) {
        char percent[32];
        std::snprintf(percent, sizeof percent, " (%.2f%%)", std::abs(variable.sd / variable.value) * 100);
        line += percent;
    }
    return line + "\n";
}

struct Pair {
    std::size_t i, j;
    double r;
};

std::string correlationBlock(const std::vector<double>& correlation, const std::vector<std::string>& names)
{
    const std::size_t n = names.size();
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (const double r = correlation[i * n + j]; std::abs(r) > 0.1)  // NaN passes over
                pairs.push_back({i, j, r});
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return std::abs(a.r) > std::abs(b.r); });
    // Of the coordinates the fit moves, log10_nu for nu and log10_n0 for n0
    // (parameter_names), whose correlations are not those of the values.
    std::string block =
        "[[Correlations]] (of the fit's coordinates: log10_nu for nu, log10_n0 for n0, log10_N_over_n0 for N; "
        "unreported correlations are < 0.100)\n";
    for (const Pair& pair : pairs) {
        char r[32];
        std::snprintf(r, sizeof r, "%+.4f", pair.r);
        block += "    C(" + names[pair.i] + ", " + names[pair.j] + ") = " + r + "\n";
    }
    return block;
}

bool isFixed(const FitOptions& options, int peak, Parameter parameter)
{
    return std::any_of(options.fixed.begin(), options.fixed.end(),
                       [&](const FixedValue& fixed) { return fixed.peak == peak && fixed.parameter == parameter; });
}

}  // namespace

std::string fitReport(const ReportStatistics& statistics, const std::vector<ReportVariable>& variables,
                      const std::vector<double>& correlation, const std::vector<std::string>& names)
{
    std::string text = "[[Fit Statistics]]\n";
    text += statisticLine("# data points", std::to_string(statistics.points));
    text += statisticLine("# variables", std::to_string(statistics.freeParameters));
    text += statisticLine("chi-square", shortText(statistics.chiSquare));
    text += statisticLine("reduced chi-square", shortText(statistics.reducedChi2));
    text += statisticLine("Akaike info crit", shortText(statistics.aic));
    text += statisticLine("Bayesian info crit", shortText(statistics.bic));
    text += statisticLine("R-squared", shortText(statistics.r2));
    text += statisticLine("converged", statistics.converged ? "yes" : "no");
    if (!statistics.reason.empty())
        text += statisticLine("reason", statistics.reason);
    text += statisticLine("message", statistics.message);
    text += "[[Variables]]\n";
    std::size_t width = 0;
    for (const ReportVariable& variable : variables)
        width = std::max(width, variable.name.size());
    for (const ReportVariable& variable : variables)
        text += variableLine(variable, width);
    return text + correlationBlock(correlation, names);
}

// nu's deviation from log10(nu)'s to first order: ln 10 nu sd(log10 nu).
std::string fitReportOf(const FitResult& result, const FitOptions& options, const FreeCovariance& free)
{
    const ReportStatistics statistics{
        result.points, result.freeParameters, result.chiSquare, result.reducedChi2,  result.aic, result.bic,
        result.r2,     result.converged,      result.reason,    result.solverMessage};
    const char* own = kinetics::orderParameterKey(options.order);
    std::vector<ReportVariable> variables;
    for (std::size_t k = 0; k < result.peaks.size(); ++k) {
        const PeakEstimate& peak = result.peaks[k];
        const int index = static_cast<int>(k);
        const std::string number = "_" + std::to_string(k + 1);
        const double nu = std::pow(10.0, peak.value.log10Frequency);
        variables.push_back(
            {"E" + number, peak.value.energy, peak.sd.energy, isFixed(options, index, Parameter::Energy)});
        variables.push_back({"nu" + number, nu, std::log(10.0) * nu * peak.sd.log10Frequency,
                             isFixed(options, index, Parameter::Log10Frequency)});
        variables.push_back(
            {"n0" + number, peak.value.filled, peak.sd.filled, isFixed(options, index, Parameter::Filled)});
        if (own)
            variables.push_back({own + number, peak.value.orderParameter, peak.sd.orderParameter,
                                 isFixed(options, index, Parameter::OrderParameter)});
        if (totalInBlock(options))
            variables.push_back({"N" + number, peak.value.total, peak.sd.total,
                                 !options.freeTotal || isFixed(options, index, Parameter::Total)});
        if (const char* width = widthKey(options.spread))
            variables.push_back(
                {width + number, peak.value.width, peak.sd.width, isFixed(options, index, Parameter::Width)});
    }
    for (std::size_t c = 0; c < result.backgrounds.size(); ++c) {
        const CurveBackground& value = result.backgrounds[c];
        const CurveBackground& sd = result.backgroundDeviations[c];
        const std::string number = "_" + std::to_string(c + 1);
        if (options.background == BackgroundKind::Linear) {
            variables.push_back({"background_intercept" + number, value.intercept, sd.intercept, false});
            variables.push_back({"background_slope" + number, value.slope, sd.slope, false});
        } else if (options.background == BackgroundKind::Exponential) {
            variables.push_back({"background_A" + number, value.intercept, sd.intercept, false});
            variables.push_back({"background_B" + number, value.amplitude, sd.amplitude, false});
            variables.push_back({"background_C" + number, value.scale, sd.scale, false});
        }
    }
    return fitReport(statistics, variables, free.correlation, free.names);
}

}  // namespace tsc::fit

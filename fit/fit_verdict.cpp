// SPDX-License-Identifier: MIT
#include "fit/fit_verdict.h"

#include <charconv>
#include <cmath>

#include "fit/parameter_text.h"
#include "fit/peak_block.h"

namespace tsc::fit {
namespace {

// Four digits: as a user reads a temperature or a percentage.
std::string fourDigits(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 4).ptr);
}

std::string peakList(const std::vector<int>& peaks)
{
    std::string text;
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        if (k > 0)
            text += k + 1 == peaks.size() ? " and " : ", ";
        text += std::to_string(peaks[k] + 1);
    }
    return text;
}

// "peak 1 has E at its bound (0.05 to 5 eV)", "peak 2 has E and nu at
// their bounds (0.05 to 5 eV; 1 to 1e+25 s⁻¹)".
std::string boundClause(int peak, const std::vector<Parameter>& parameters, kinetics::Order order)
{
    std::string names;
    std::string bounds;
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        if (k > 0) {
            names += k + 1 == parameters.size() ? " and " : ", ";
            bounds += "; ";
        }
        names += userParameterName(order, parameters[k]);
        bounds += userBoundsText(order, parameters[k]);
    }
    const bool one = parameters.size() == 1;
    return "peak " + std::to_string(peak + 1) + " has " + names + (one ? " at its bound (" : " at their bounds (") +
           bounds + ")";
}

std::string undeterminedClause(const FitFacts& facts)
{
    std::string what;
    if (facts.undeterminedPeaks.size() > 1)
        what = "the peaks " + peakList(facts.undeterminedPeaks) + " are not separable";
    else if (facts.undeterminedPeaks.size() == 1)
        what = "the data do not determine peak " + peakList(facts.undeterminedPeaks);
    if (facts.backgroundUndetermined)
        what += std::string(what.empty() ? "" : ", and ") + "the data do not determine the background";
    if (what.empty())
        what = "the data do not determine every parameter";
    return "the deviations cannot be computed: " + what;
}

std::string rangeClause(int peak, double temperature, const FitFacts& facts)
{
    const std::string range = fourDigits(facts.firstTemperature) + " to " + fourDigits(facts.lastTemperature) + " K";
    if (std::isnan(temperature))
        return "peak " + std::to_string(peak + 1) + " has no current in the measured " + range;
    return "peak " + std::to_string(peak + 1) + " has its maximum at " + fourDigits(temperature) +
           " K, at or beyond the edge of the measured " + range;
}

// A maximum closer than this fraction of the range to one of its ends is
// at that end: the edge of a peak that lies outside.
constexpr double kEdge = 1e-6;

// The free parameters whose deviation is wider than their whole range: a
// peak the fit keeps but the data hardly see (n0's as its log).
std::vector<Parameter> vagueParameters(const PeakEstimate& peak, kinetics::Order order)
{
    std::vector<Parameter> vague;
    for (const Parameter parameter : {Parameter::Energy, Parameter::Log10Frequency, Parameter::Filled}) {
        const ParameterBounds bounds = parameterBounds(order, parameter);
        double sd = valueOf(peak.sd, parameter);
        double range = bounds.upper - bounds.lower;
        if (parameter == Parameter::Filled) {
            sd /= peak.value.filled * std::log(10.0);
            range = std::log10(bounds.upper) - std::log10(bounds.lower);
        }
        if (sd > range)
            vague.push_back(parameter);
    }
    return vague;
}

std::string vagueClause(int peak, const std::vector<Parameter>& parameters, kinetics::Order order)
{
    std::string names;
    for (std::size_t k = 0; k < parameters.size(); ++k)
        names += (k == 0 ? "" : k + 1 == parameters.size() ? " and " : ", ") + userParameterName(order, parameters[k]);
    const bool one = parameters.size() == 1;
    return "the data hardly determine peak " + std::to_string(peak + 1) + ": the deviation" + (one ? "" : "s") +
           " of " + names + (one ? " is" : " are") + " wider than " + (one ? "its" : "their") + " whole range";
}

bool explainsNothing(double fomPercent) { return !(fomPercent >= 0 && fomPercent <= kMostPlausibleFomPercent); }

}  // namespace

std::string doubtsAbout(const FitFacts& facts, const std::vector<PeakEstimate>& peaks, kinetics::Order order)
{
    std::vector<std::string> clauses;
    if (!facts.solverConverged)
        clauses.push_back("the solver did not converge: " + facts.solverMessage);
    if (facts.successfulSteps == 0 && explainsNothing(facts.fomPercent))
        clauses.push_back("the fit never moved from its start and explains nothing of the curve (FOM " +
                          fourDigits(facts.fomPercent) + " %)");
    else if (explainsNothing(facts.fomPercent))
        clauses.push_back("the fit explains nothing of the curve (FOM " + fourDigits(facts.fomPercent) + " %, above " +
                          fourDigits(kMostPlausibleFomPercent) + " %)");
    for (std::size_t k = 0; k < peaks.size(); ++k)
        if (!peaks[k].atBound.empty())
            clauses.push_back(boundClause(static_cast<int>(k), peaks[k].atBound, order));
    if (!facts.deviationsKnown)
        clauses.push_back(undeterminedClause(facts));
    for (std::size_t k = 0; facts.deviationsKnown && k < peaks.size(); ++k)
        if (const std::vector<Parameter> vague = vagueParameters(peaks[k], order); !vague.empty())
            clauses.push_back(vagueClause(static_cast<int>(k), vague, order));
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        const double temperature = peaks[k].peakTemperature;
        const double edge = kEdge * (facts.lastTemperature - facts.firstTemperature);
        if (!(temperature > facts.firstTemperature + edge && temperature < facts.lastTemperature - edge))
            clauses.push_back(rangeClause(static_cast<int>(k), temperature, facts));
    }
    std::string text;
    for (const std::string& clause : clauses)
        text += (text.empty() ? "" : "; ") + clause;
    return text;
}

}  // namespace tsc::fit

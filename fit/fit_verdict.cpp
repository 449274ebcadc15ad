// SPDX-License-Identifier: MIT
#include "fit/fit_verdict.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "fit/parameter_text.h"
#include "fit/peak_block.h"
#include "fit/poisson_reweighting.h"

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

// The bound one parameter of a peak ended at: the peak's own, n0's held
// N, or the fit's whole range. N is bounded by its n0, as log10(N / n0).
std::string boundText(std::size_t peak, const PeakEstimate& estimate, Parameter parameter, kinetics::Order order,
                      const FitFacts& facts)
{
    if (parameter == Parameter::Total)
        return "n0 to 1e+" + std::to_string(static_cast<int>(kMostLog10TotalRatio)) + " n0";
    const double heldTotal = peak < facts.heldTotals.size() ? facts.heldTotals[peak] : 0;
    const double value = valueOf(estimate.value, parameter);
    const auto own = std::find_if(facts.ownBounds.begin(), facts.ownBounds.end(), [&](const PeakBound& bound) {
        return bound.peak == static_cast<int>(peak) && bound.parameter == parameter;
    });
    if (own != facts.ownBounds.end()) {
        // A held N below the peak's own most is its n0's most.
        const bool atHeldTotal = parameter == Parameter::Filled && heldTotal > 0 && heldTotal < own->range.upper &&
                                 nearerEnd(parameter, value, {own->range.lower, heldTotal}) == heldTotal;
        if (!atHeldTotal)
            return ownBoundText(parameter, value, own->range, facts.signal);
    }
    if (parameter == Parameter::Filled && heldTotal > 0)
        return heldTotalBoundsText(order, heldTotal, facts.signal);
    return userBoundsText(order, parameter, facts.signal);
}

// "peak 1 has E at its bound (0.05 to 5 eV)", "peak 2 has E and nu at
// their bounds (0.9 eV of its own 0.5 to 0.9 eV; 1 to 1e+25 s⁻¹)".
std::string boundClause(std::size_t peak, const PeakEstimate& estimate, kinetics::Order order, const FitFacts& facts)
{
    const std::vector<Parameter>& parameters = estimate.atBound;
    std::string names;
    std::string bounds;
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        if (k > 0) {
            names += k + 1 == parameters.size() ? " and " : ", ";
            bounds += "; ";
        }
        names += userParameterName(order, parameters[k]);
        bounds += boundText(peak, estimate, parameters[k], order, facts);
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

// A maximum closer than this fraction of the range to one of its ends is
// at that end: the edge of a peak that lies outside.
constexpr double kEdge = 1e-6;

// A deviation of E or n0 above this share of its value leaves the peak's
// depth or size unknown: overlapping peaks of real curves come out within
// a few per cent.
constexpr double kVagueShare = 0.5;

// The free parameters whose deviation is wider than their whole range (n0's
// as its log) or, for E and n0, than kVagueShare of their value: a peak the
// fit keeps but the data hardly see.
std::vector<Parameter> vagueParameters(const PeakEstimate& peak, kinetics::Order order)
{
    std::vector<Parameter> vague;
    for (const Parameter parameter : {Parameter::Energy, Parameter::Log10Frequency, Parameter::Filled}) {
        const ParameterBounds bounds = parameterBounds(order, parameter);
        const double value = valueOf(peak.value, parameter);
        double sd = valueOf(peak.sd, parameter);
        const bool relative = parameter != Parameter::Log10Frequency && sd > kVagueShare * std::abs(value);
        double range = bounds.upper - bounds.lower;
        if (parameter == Parameter::Filled) {
            sd /= peak.value.filled * std::log(10.0);
            range = std::log10(bounds.upper) - std::log10(bounds.lower);
        }
        if (sd > range || relative)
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
           " of " + names + (one ? " is" : " are") + " wider than half " + (one ? "its" : "their") + " value or " +
           (one ? "its" : "their") + " whole range";
}

std::string rangeText(const CurveFacts& curve)
{
    return fourDigits(curve.firstTemperature) + " to " + fourDigits(curve.lastTemperature) + " K";
}

bool insideRange(double temperature, const CurveFacts& curve)
{
    const double edge = kEdge * (curve.lastTemperature - curve.firstTemperature);
    return temperature > curve.firstTemperature + edge && temperature < curve.lastTemperature - edge;
}

// "peak 2 has its maximum at 512.3 K, at or beyond the edge of the
// measured 250 to 470 K"; with more curves each one's in turn.
std::string rangeClause(int peak, const std::vector<ComponentPeak>& shapes, const std::vector<CurveFacts>& curves)
{
    const std::string name = "peak " + std::to_string(peak + 1);
    if (curves.size() == 1) {
        if (std::isnan(shapes[0].temperature))
            return name + " has no maximum within reach of the measured " + rangeText(curves[0]);
        return name + " has its maximum at " + fourDigits(shapes[0].temperature) +
               " K, at or beyond the edge of the measured " + rangeText(curves[0]);
    }
    std::string text = name + " has its maximum at or beyond the edge of every measured range:";
    for (std::size_t c = 0; c < curves.size(); ++c) {
        text += c == 0 ? " " : ", ";
        if (std::isnan(shapes[c].temperature))
            text += "none within reach of " + rangeText(curves[c]);
        else
            text += "at " + fourDigits(shapes[c].temperature) + " K of " + rangeText(curves[c]);
    }
    return text;
}

// Below kLeastPeakShare of the largest current on every curve.
bool carriesAlmostNothing(const std::vector<ComponentPeak>& shapes, const std::vector<CurveFacts>& curves)
{
    for (std::size_t c = 0; c < curves.size(); ++c)
        if (!(shapes[c].current < kLeastPeakShare * curves[c].largestCurrent))
            return false;
    return true;
}

// The signal's words: "current" and " A", or "count" and " counts".
struct SignalWords {
    std::string noun;
    std::string unit;
};

SignalWords wordsOf(analysis::SignalKind signal)
{
    if (signal == analysis::SignalKind::Counts)
        return {"count", " counts"};
    return {"current", " A"};
}

std::string negligibleClause(int peak, const std::vector<ComponentPeak>& shapes, const FitFacts& facts)
{
    const std::string name = "peak " + std::to_string(peak + 1) + " carries almost nothing of the curve";
    const SignalWords words = wordsOf(facts.signal);
    if (facts.curves.size() > 1)
        return name + "s: on each its maximum is below " + fourDigits(kLeastPeakShare) + " of the largest " +
               words.noun + " measured";
    return name + ": its maximum, " + fourDigits(shapes[0].current) + words.unit + ", is below " +
           fourDigits(kLeastPeakShare) + " of the largest " + words.noun + " measured, " +
           fourDigits(facts.curves[0].largestCurrent) + words.unit;
}

// Why the fit explains nothing of the curve, or empty where it does
// explain some: the sums' signs first, where the FOM means nothing.
std::string explainsNothingWhy(const FitFacts& facts)
{
    const std::string fom = "FOM " + fourDigits(facts.fomPercent) + " %";
    if (!(facts.dataSum > 0))
        return ": the measured " + wordsOf(facts.signal).noun + "s add up to no positive sum (" + fom + ")";
    if (!(facts.modelSum > 0))
        return ": the model's " + wordsOf(facts.signal).noun + "s add up to no positive sum (" + fom + ")";
    if (!(facts.fomPercent < kMostPlausibleFomPercent))
        return " (" + fom + ", at least " + fourDigits(kMostPlausibleFomPercent) + " %)";
    return "";
}

std::string plausibilityClause(const FitFacts& facts)
{
    if (const std::string why = explainsNothingWhy(facts); !why.empty())
        return (facts.successfulSteps == 0 ? "the fit never moved from its start and explains nothing of the curve"
                                           : "the fit explains nothing of the curve") +
               why;
    if (facts.fomPercent > kMostExplainingFomPercent)
        return "the fit leaves much of the curve unexplained (FOM " + fourDigits(facts.fomPercent) + " %, above " +
               fourDigits(kMostExplainingFomPercent) + " %)";
    return "";
}

// The doubts about each peak's place: where it has its maximum, and how
// much of the curve it carries.
void addPeakPlaceClauses(std::vector<std::string>& clauses, const FitFacts& facts, std::size_t peaks)
{
    for (std::size_t k = 0; k < peaks; ++k) {
        const std::vector<ComponentPeak>& shapes = facts.peakShapes[k];
        if (carriesAlmostNothing(shapes, facts.curves))
            clauses.push_back(negligibleClause(static_cast<int>(k), shapes, facts));
    }
    for (std::size_t k = 0; k < peaks; ++k) {
        const std::vector<ComponentPeak>& shapes = facts.peakShapes[k];
        bool inside = false;
        for (std::size_t c = 0; c < facts.curves.size(); ++c)
            inside = inside || insideRange(shapes[c].temperature, facts.curves[c]);
        if (!inside)
            clauses.push_back(rangeClause(static_cast<int>(k), shapes, facts.curves));
    }
}

}  // namespace

double mostPlausibleReducedChi2(int degrees)
{
    // The standard normal's upper 1e-6 quantile.
    constexpr double kUpperQuantile = 4.753424308822899;
    const double nu = std::max(degrees, 1);
    const double spread = 2 / (9 * nu);
    const double root = 1 - spread + kUpperQuantile * std::sqrt(spread);
    return std::max(root * root * root, kLeastImplausibleReducedChi2);
}

std::string doubtsAbout(const FitFacts& facts, const std::vector<PeakEstimate>& peaks, kinetics::Order order)
{
    if (facts.curves.empty() || facts.peakShapes.size() != peaks.size())
        throw std::invalid_argument("the verdict needs every curve's facts and each peak's shape on them");
    for (const std::vector<ComponentPeak>& shapes : facts.peakShapes)
        if (shapes.size() != facts.curves.size())
            throw std::invalid_argument("the verdict needs each peak's shape on every curve");
    std::vector<std::string> clauses;
    if (!facts.solverConverged)
        clauses.push_back("the solver did not converge: " + facts.solverMessage);
    if (!facts.reweightingSettled)
        clauses.push_back("the Poisson likelihood's reweighting did not settle in " +
                          std::to_string(kMostReweightings) + " rounds");
    if (std::string plausibility = plausibilityClause(facts); !plausibility.empty())
        clauses.push_back(std::move(plausibility));
    if (facts.sigmaTrusted && facts.reducedChi2 > mostPlausibleReducedChi2(facts.degrees))
        clauses.push_back("the residuals are " + fourDigits(std::sqrt(facts.reducedChi2)) +
                          " times what sigma says (reduced_chi2 " + fourDigits(facts.reducedChi2) +
                          "): sigma or the model is wrong");
    for (std::size_t k = 0; k < peaks.size(); ++k)
        if (!peaks[k].atBound.empty())
            clauses.push_back(boundClause(k, peaks[k], order, facts));
    for (const int curve : facts.backgroundScalesAtBound)
        clauses.push_back("the background of curve " + std::to_string(curve + 1) + " has C at its bound (" +
                          fourDigits(kExponentialScaleLower) + " to " + fourDigits(kExponentialScaleUpper) + " K)");
    if (!facts.deviationsKnown)
        clauses.push_back(undeterminedClause(facts));
    for (std::size_t k = 0; facts.deviationsKnown && k < peaks.size(); ++k)
        if (const std::vector<Parameter> vague = vagueParameters(peaks[k], order); !vague.empty())
            clauses.push_back(vagueClause(static_cast<int>(k), vague, order));
    addPeakPlaceClauses(clauses, facts, peaks.size());
    std::string text;
    for (const std::string& clause : clauses)
        text += (text.empty() ? "" : "; ") + clause;
    return text;
}

}  // namespace tsc::fit

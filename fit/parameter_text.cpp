// SPDX-License-Identifier: MIT
#include "fit/parameter_text.h"

#include <charconv>
#include <cmath>

#include "kinetics/kinetic_orders.h"

namespace tsc::fit {
namespace {

std::string shortest(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

const char* unitOf(Parameter parameter, analysis::SignalKind signal)
{
    switch (parameter) {
    case Parameter::Energy:
    case Parameter::Width: return " eV";
    case Parameter::Log10Frequency: return " s⁻¹";
    case Parameter::Filled:
    case Parameter::Total: return signal == analysis::SignalKind::Counts ? " photons per cm²" : " cm⁻²";
    case Parameter::OrderParameter: return "";
    }
    return "";
}

}  // namespace

std::string userParameterName(kinetics::Order order, Parameter parameter)
{
    switch (parameter) {
    case Parameter::Energy: return "E";
    case Parameter::Log10Frequency: return "nu";
    case Parameter::Filled: return "n0";
    case Parameter::OrderParameter: return kinetics::kineticOrderOf(order).parameter.key;
    case Parameter::Total: return "N";
    case Parameter::Width: return "the spread's width";
    }
    return "";
}

const char* widthKey(kinetics::Spread spread)
{
    switch (spread) {
    case kinetics::Spread::Gauss: return "sigma";
    case kinetics::Spread::Exponential: return "width";
    case kinetics::Spread::None: break;
    }
    return nullptr;
}

double userValue(Parameter parameter, double value)
{
    return parameter == Parameter::Log10Frequency ? std::pow(10.0, value) : value;
}

std::string userBoundsText(kinetics::Order order, Parameter parameter, analysis::SignalKind signal)
{
    return userRangeText(parameter, parameterBounds(order, parameter), signal);
}

std::string userRangeText(Parameter parameter, ParameterBounds range, analysis::SignalKind signal)
{
    return shortest(userValue(parameter, range.lower)) + " to " + shortest(userValue(parameter, range.upper)) +
           unitOf(parameter, signal);
}

std::string userValueText(Parameter parameter, double value, analysis::SignalKind signal)
{
    return shortest(userValue(parameter, value)) + unitOf(parameter, signal);
}

double nearerEnd(Parameter parameter, double value, ParameterBounds range)
{
    const auto moved = [parameter](double x) { return parameter == Parameter::Filled ? std::log10(x) : x; };
    return moved(value) - moved(range.lower) <= moved(range.upper) - moved(value) ? range.lower : range.upper;
}

std::string ownBoundText(Parameter parameter, double value, ParameterBounds range, analysis::SignalKind signal)
{
    return userValueText(parameter, nearerEnd(parameter, value, range), signal) + " of its own " +
           userRangeText(parameter, range, signal);
}

std::string heldTotalBoundsText(kinetics::Order order, double total, analysis::SignalKind signal)
{
    const ParameterBounds bounds = parameterBounds(order, Parameter::Filled);
    return shortest(bounds.lower) + " to its fixed N, " + shortest(total) + unitOf(Parameter::Filled, signal);
}

std::optional<std::string> outOfBoundsReason(kinetics::Order order, Parameter parameter, double value,
                                             analysis::SignalKind signal)
{
    const ParameterBounds bounds = parameterBounds(order, parameter);
    if (value >= bounds.lower && value <= bounds.upper)
        return std::nullopt;
    return userParameterName(order, parameter) + " " + shortest(userValue(parameter, value)) + " is outside " +
           userBoundsText(order, parameter, signal);
}

}  // namespace tsc::fit

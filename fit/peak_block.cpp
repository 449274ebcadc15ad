// SPDX-License-Identifier: MIT
#include "fit/peak_block.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "kinetics/kinetic_orders.h"

namespace tsc::fit {
namespace {

constexpr double kLowestLog10Filled = -10;
constexpr double kHighestLog10Filled = 40;
constexpr double kLeastWidth = 1e-4;  // eV: far below kT, where a spread looks like none
constexpr double kMostWidth = 0.5;

}  // namespace

ParameterBounds parameterBounds(kinetics::Order order, Parameter parameter)
{
    switch (parameter) {
    case Parameter::Energy: return {0.05, 5};
    case Parameter::Log10Frequency: return {0, 25};
    case Parameter::Filled: return {std::pow(10.0, kLowestLog10Filled), std::pow(10.0, kHighestLog10Filled)};
    case Parameter::OrderParameter: {
        const kinetics::KineticOrder& row = kinetics::kineticOrderOf(order);
        if (row.hasParameter)
            return {row.parameter.fitLeast, row.parameter.fitMost};
        throw std::invalid_argument("the first and second orders have no order parameter");
    }
    case Parameter::Width: return {kLeastWidth, kMostWidth};
    case Parameter::Total: break;
    }
    return parameterBounds(order, Parameter::Filled);
}

bool hasOrderParameter(kinetics::Order order) { return kinetics::kineticOrderOf(order).hasParameter; }

int blockSize(kinetics::Order order) { return hasOrderParameter(order) ? 4 : 3; }

std::vector<Parameter> parametersOf(kinetics::Order order)
{
    std::vector<Parameter> parameters = {Parameter::Energy, Parameter::Log10Frequency, Parameter::Filled};
    if (hasOrderParameter(order))
        parameters.push_back(Parameter::OrderParameter);
    return parameters;
}

bool totalInBlock(const FitOptions& options)
{
    return options.freeTotal || std::any_of(options.fixed.begin(), options.fixed.end(), [](const FixedValue& fixed) {
               return fixed.parameter == Parameter::Total;
           });
}

int blockSize(const FitOptions& options)
{
    return blockSize(options.order) + (totalInBlock(options) ? 1 : 0) +
           (options.spread != kinetics::Spread::None ? 1 : 0);
}

std::vector<Parameter> parametersOf(const FitOptions& options)
{
    std::vector<Parameter> parameters = parametersOf(options.order);
    if (totalInBlock(options))
        parameters.push_back(Parameter::Total);
    if (options.spread != kinetics::Spread::None)
        parameters.push_back(Parameter::Width);
    return parameters;
}

int indexOf(const FitOptions& options, Parameter parameter)
{
    return parameter == Parameter::Width ? blockSize(options) - 1 : indexOf(options.order, parameter);
}

int indexOf(kinetics::Order order, Parameter parameter)
{
    return parameter == Parameter::Total ? blockSize(order) : indexOf(parameter);
}

int indexOf(Parameter parameter) { return static_cast<int>(parameter); }

ParameterBounds blockBounds(kinetics::Order order, int index)
{
    if (index == kLog10FilledIndex)
        return {kLowestLog10Filled, kHighestLog10Filled};
    if (index == blockSize(order))
        return {0, kMostLog10TotalRatio};
    return parameterBounds(order, static_cast<Parameter>(index));
}

ParameterBounds blockBounds(const FitOptions& options, int index)
{
    if (options.spread != kinetics::Spread::None && index == blockSize(options) - 1)
        return parameterBounds(options.order, Parameter::Width);
    return blockBounds(options.order, index);
}

std::vector<TotalRule> totalRules(const FitOptions& options, int peaks)
{
    std::vector<TotalRule> rules(static_cast<std::size_t>(peaks),
                                 {options.freeTotal ? TotalKind::Fitted : TotalKind::Filled, 0});
    for (const FixedValue& fixed : options.fixed)
        if (fixed.parameter == Parameter::Total && fixed.peak >= 0 && fixed.peak < peaks)
            rules[static_cast<std::size_t>(fixed.peak)] = {TotalKind::Held, fixed.value};
    return rules;
}

double blockValue(Parameter parameter, double value)
{
    return parameter == Parameter::Filled ? std::log10(value) : value;
}

double valueOf(const PeakValues& values, Parameter parameter)
{
    switch (parameter) {
    case Parameter::Energy: return values.energy;
    case Parameter::Log10Frequency: return values.log10Frequency;
    case Parameter::Filled: return values.filled;
    case Parameter::OrderParameter: return values.orderParameter;
    case Parameter::Total: return values.total;
    case Parameter::Width: return values.width;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

void setValue(PeakValues& values, Parameter parameter, double value)
{
    switch (parameter) {
    case Parameter::Energy: values.energy = value; break;
    case Parameter::Log10Frequency: values.log10Frequency = value; break;
    case Parameter::Filled: values.filled = value; break;
    case Parameter::OrderParameter: values.orderParameter = value; break;
    case Parameter::Total: values.total = value; break;
    case Parameter::Width: values.width = value; break;
    }
}

namespace {

kinetics::Trap trapWith(kinetics::Order order, double energy, double frequency, double filled, double orderParameter,
                        double total)
{
    kinetics::Trap trap;
    trap.energy = energy;
    trap.frequency = frequency;
    trap.filled = filled;
    trap.total = total > 0 ? total : filled;  // full at the start
    trap.order = order;
    const kinetics::KineticOrder& row = kinetics::kineticOrderOf(order);
    if (row.hasParameter)
        trap.*row.parameter.field = orderParameter;
    return trap;
}

}  // namespace

kinetics::Trap trapOf(kinetics::Order order, const PeakValues& values)
{
    return trapWith(order, values.energy, std::pow(10.0, values.log10Frequency), values.filled, values.orderParameter,
                    values.total);
}

kinetics::Trap trapOfBlock(kinetics::Order order, const double* block, const TotalRule& total)
{
    const double filled = std::pow(10.0, block[kLog10FilledIndex]);
    double totalValue = 0;
    if (total.kind == TotalKind::Held)
        totalValue = total.held;
    else if (total.kind == TotalKind::Fitted)
        totalValue = filled * std::pow(10.0, block[blockSize(order)]);
    return trapWith(order, block[kEnergyIndex], std::pow(10.0, block[kLog10FrequencyIndex]), filled,
                    hasOrderParameter(order) ? block[kOrderParameterIndex] : 0, totalValue);
}

kinetics::Trap trapOf(const FitOptions& options, const PeakValues& values)
{
    return spreadTrap(trapOf(options.order, values), options.spread, values.width);
}

kinetics::Trap spreadTrap(kinetics::Trap trap, kinetics::Spread spread, double width)
{
    trap.spread = spread;
    trap.width = spread == kinetics::Spread::None ? 0 : width;
    return trap;
}

}  // namespace tsc::fit

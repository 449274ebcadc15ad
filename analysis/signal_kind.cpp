// SPDX-License-Identifier: MIT
#include "analysis/signal_kind.h"

#include <cmath>
#include <stdexcept>

namespace tsc::analysis {

std::optional<SignalKind> signalKindNamed(std::string_view name)
{
    if (name == "current")
        return SignalKind::Current;
    if (name == "counts")
        return SignalKind::Counts;
    return std::nullopt;
}

EqualTemperatures equalTemperaturesOf(SignalKind signal)
{
    return signal == SignalKind::Counts ? EqualTemperatures::Sum : EqualTemperatures::Mean;
}

double countsOfIntegral(double integral, std::span<const double> temperatures)
{
    if (temperatures.size() < 2 || !(temperatures.back() > temperatures.front()))
        throw std::invalid_argument("the area in counts needs two or more ascending temperatures");
    const double meanWidth =
        (temperatures.back() - temperatures.front()) / static_cast<double>(temperatures.size() - 1);
    return integral / meanWidth;
}

}  // namespace tsc::analysis

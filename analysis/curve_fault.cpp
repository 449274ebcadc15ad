// SPDX-License-Identifier: MIT
#include "analysis/curve_fault.h"

#include <cmath>

#include "analysis/curve_sorting.h"

namespace tsc::analysis {

namespace {

// Temperatures taken as kelvin are most likely in °C when below 0 K.
std::string kelvinHint(const TemperatureScale& scale)
{
    if (scale.unit == TemperatureUnit::celsius)
        return "";
    return ": temperatures must be in kelvin" + (scale.celsiusAdvice.empty() ? "" : "; " + scale.celsiusAdvice);
}

std::string belowZeroFault(std::size_t point, const CurvePointNames& names, const TemperatureScale& scale)
{
    const std::string unit = scale.unit == TemperatureUnit::celsius ? " " + std::string(unitSymbol(scale.unit)) : "";
    return names.place(point) + ": the temperature " + names.temperatureText(point) + unit + " is below 0 K" +
           kelvinHint(scale);
}

std::string stepBackFault(const MeasuredCurve& curve, std::size_t point, const CurvePointNames& names,
                          const TemperatureOrder& order, const TemperatureScale& scale)
{
    const bool repeats = curve.temperatures[point] == curve.temperatures[point - 1];
    const std::string unit(unitSymbol(scale.unit));
    return names.place(point) + ": the temperature " + names.temperatureText(point) + " " + unit + " " +
           (repeats ? "repeats " : "steps back from ") + names.temperatureText(point - 1) + " " + unit + " at " +
           names.place(point - 1) + (order.advice.empty() ? "" : "; " + order.advice);
}

}  // namespace

std::optional<std::string> pointFault(const MeasuredCurve& curve, std::size_t point, const CurvePointNames& names,
                                      const TemperatureOrder& order, const TemperatureScale& scale)
{
    const double t = curve.temperatures[point];
    if (!std::isfinite(t))
        return names.place(point) + ": the temperature '" + names.temperatureText(point) + "' is not a finite number";
    if (!std::isfinite(curve.currents[point]))
        return names.place(point) + ": the current '" + names.currentText(point) + "' is not a finite number";
    if (order.sort && t < 0)
        return belowZeroFault(point, names, scale);
    if (!order.sort && point > 0 && !(t > curve.temperatures[point - 1]))
        return stepBackFault(curve, point, names, order, scale);
    return std::nullopt;
}

std::optional<std::string> wholeCurveFault(const MeasuredCurve& curve, const CurvePointNames& names,
                                           const TemperatureScale& scale)
{
    const std::size_t count = curve.temperatures.size();
    if (count == 0)
        return "no data";
    // The temperatures increase, so the ones below 0 K come first.
    if (curve.temperatures.back() < 0)
        return "all temperatures are below 0 K" + kelvinHint(scale);
    if (curve.temperatures.front() < 0)
        return belowZeroFault(0, names, scale);
    if (count < kFewestPoints) {
        return "only " + std::to_string(count) + (count == 1 ? " point" : " points") + ": at least " +
               std::to_string(kFewestPoints) + " are needed";
    }
    return std::nullopt;
}

std::optional<std::string> curveFault(const MeasuredCurve& curve, const CurvePointNames& names,
                                      const TemperatureOrder& order, const TemperatureScale& scale)
{
    const std::size_t count = curve.temperatures.size();
    if (curve.currents.size() != count) {
        return std::to_string(count) + " temperatures and " + std::to_string(curve.currents.size()) +
               " currents: each point needs one of both";
    }
    for (std::size_t point = 0; point < count; ++point)
        if (std::optional<std::string> fault = pointFault(curve, point, names, order, scale))
            return fault;
    // Sorted, the points below 0 K are already refused: names is asked nothing.
    return order.sort ? wholeCurveFault(sortedByTemperature(curve, order.equal), names, scale)
                      : wholeCurveFault(curve, names, scale);
}

}  // namespace tsc::analysis

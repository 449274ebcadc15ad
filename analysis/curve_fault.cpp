// SPDX-License-Identifier: MIT
#include "analysis/curve_fault.h"

#include <cmath>

namespace tsc::analysis {

std::optional<std::string> pointFault(const MeasuredCurve& curve, std::size_t point, const CurvePointNames& names)
{
    const double t = curve.temperatures[point];
    if (!std::isfinite(t))
        return names.place(point) + ": the temperature '" + names.temperatureText(point) + "' is not a finite number";
    if (!std::isfinite(curve.currents[point]))
        return names.place(point) + ": the current '" + names.currentText(point) + "' is not a finite number";
    if (point > 0 && !(t > curve.temperatures[point - 1])) {
        return "temperatures must increase: " + names.temperatureText(point) + " at " + names.place(point) + " after " +
               names.temperatureText(point - 1) + " at " + names.place(point - 1);
    }
    return std::nullopt;
}

std::optional<std::string> wholeCurveFault(const MeasuredCurve& curve, const CurvePointNames& names)
{
    const std::size_t count = curve.temperatures.size();
    if (count == 0)
        return "no data";
    // The temperatures increase, so the ones below 0 K come first.
    if (curve.temperatures.back() < 0)
        return "all temperatures are below 0 K: temperatures must be in kelvin";
    if (curve.temperatures.front() < 0) {
        return names.place(0) + ": the temperature " + names.temperatureText(0) +
               " is below 0 K: temperatures must be in kelvin";
    }
    if (count < kFewestPoints) {
        return "only " + std::to_string(count) + (count == 1 ? " point" : " points") + ": at least " +
               std::to_string(kFewestPoints) + " are needed";
    }
    return std::nullopt;
}

std::optional<std::string> curveFault(const MeasuredCurve& curve, const CurvePointNames& names)
{
    const std::size_t count = curve.temperatures.size();
    if (curve.currents.size() != count) {
        return std::to_string(count) + " temperatures and " + std::to_string(curve.currents.size()) +
               " currents: each point needs one of both";
    }
    for (std::size_t point = 0; point < count; ++point)
        if (std::optional<std::string> fault = pointFault(curve, point, names))
            return fault;
    return wholeCurveFault(curve, names);
}

}  // namespace tsc::analysis

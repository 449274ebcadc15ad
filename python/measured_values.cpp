// SPDX-License-Identifier: MIT
#include "python/measured_values.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <limits>

#include "analysis/curve_fault.h"
#include "analysis/curve_sorting.h"
#include "python/python_values.h"

namespace tsc::python {
namespace {

// Arrays' points by their index and shortest text.
class ArrayPoints final : public analysis::CurvePointNames {
public:
    explicit ArrayPoints(const analysis::MeasuredCurve& curve) : curve_(curve) {}
    std::string place(std::size_t point) const override { return "index " + std::to_string(point); }
    std::string temperatureText(std::size_t point) const override { return numberText(curve_.temperatures[point]); }
    std::string currentText(std::size_t point) const override { return numberText(curve_.currents[point]); }

private:
    const analysis::MeasuredCurve& curve_;
};

}  // namespace

// The checks, and the messages, of the command line's reader of curves:
// ValueError "PREFIX<reason>".
// With `sort`, points in any order, sorted by temperature and those of
// equal temperature averaged (summed for counts). With `celsius`, temperatures in °C, converted
// as t + 273.15; messages show them as given.
analysis::MeasuredCurve measuredCurve(const py::handle& temperature, const py::handle& current, const std::string& name,
                                      bool sort, bool celsius, analysis::SignalKind signal)
{
    const std::string prefix = name.empty() ? "" : name + ": ";
    const analysis::MeasuredCurve given{realColumn(temperature, prefix + "temperature"),
                                        realColumn(current, prefix + "current")};
    const analysis::TemperatureScale scale{
        celsius ? analysis::TemperatureUnit::celsius : analysis::TemperatureUnit::kelvin, "for \xC2\xB0"
                                                                                          "C give celsius=True"};
    analysis::MeasuredCurve curve = given;
    for (double& t : curve.temperatures)
        t = analysis::toKelvin(t, scale.unit);
    const analysis::TemperatureOrder order{sort, "give sort=True to sort the points by temperature",
                                           analysis::equalTemperaturesOf(signal)};
    if (const std::optional<std::string> fault = analysis::curveFault(curve, ArrayPoints(given), order, scale))
        throw py::value_error(name.empty() ? *fault : name + ": " + *fault);
    return sort ? analysis::sortedByTemperature(curve, order.equal) : curve;
}

std::optional<double> rateOf(const py::object& rate, const std::string& name)
{
    if (rate.is_none())
        return std::nullopt;
    const std::optional<double> value = realNumber(rate);
    if (!value)
        throw py::type_error(name + " must be a number of K/s or None");
    if (const std::optional<std::string> reason = analysis::notAboveZeroReason(*value, "K/s"))
        throw py::value_error(name + " " + *reason);
    return value;
}

analysis::SignalKind signalKindOf(const std::string& text)
{
    if (const std::optional<analysis::SignalKind> signal = analysis::signalKindNamed(text))
        return *signal;
    throw py::value_error("signal takes current or counts, not '" + text + "'");
}

// The analysis' reason after the keyword's name, as the command line shows
// it after its option's: "smooth must be above 0 K, not 0".
py::value_error valueErrorOf(const analysis::AnalysisOptionFault& fault)
{
    switch (fault.option) {
    case analysis::AnalysisOption::Rate: return py::value_error("rate " + fault.reason);
    case analysis::AnalysisOption::Smoothing: return py::value_error("smooth " + fault.reason);
    case analysis::AnalysisOption::MinHeight: return py::value_error("min_height " + fault.reason);
    case analysis::AnalysisOption::Prominence: return py::value_error("prominence " + fault.reason);
    case analysis::AnalysisOption::InitialRise: return py::value_error("initial_rise " + fault.reason);
    case analysis::AnalysisOption::BucciFieschiRange: return py::value_error("bucci_fieschi " + fault.reason);
    }
    return py::value_error(fault.reason);
}

// The fit's reason likewise; `fixKeys[k]` is the key of fix that gave the
// kth fixed value, as repr() writes it.
py::value_error valueErrorOf(const fit::FitOptionFault& fault, const std::vector<std::string>& fixKeys)
{
    switch (fault.option) {
    case fit::FitOption::Peaks: return py::value_error("peaks " + fault.reason);
    case fit::FitOption::Area: return py::value_error("area " + fault.reason);
    case fit::FitOption::MaxIterations: return py::value_error("max_iterations " + fault.reason);
    case fit::FitOption::Starts: return py::value_error("starts " + fault.reason);
    case fit::FitOption::FreeTotal: return py::value_error("free=['N'] " + fault.reason);
    case fit::FitOption::Weights: return py::value_error("weights " + fault.reason + ": give signal=\"counts\"");
    case fit::FitOption::Bound: return py::value_error(fit::describe(fault));  // no argument of the module
    case fit::FitOption::Spread: return py::value_error("distribution " + fault.reason);
    case fit::FitOption::Fixed:
        return py::value_error("fix " + (fault.index < fixKeys.size() ? fixKeys[fault.index] : std::string()) + ": " +
                               fault.reason);
    }
    return py::value_error(fault.reason);
}

}  // namespace tsc::python

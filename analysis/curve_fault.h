// SPDX-License-Identifier: MIT
#pragma once
// What makes columns of temperatures and currents no measured curve, as one
// line that every front end shows alike: the reader of files names a point
// by its line and shows its fields as written, the Python module by its
// index and its shortest text.
//
// In order: the columns' lengths differ; then point by point, a temperature
// or a current that is not a finite number, a temperature not above the one
// before ("line 40: the temperature 301 K steps back from 302 K at line 39",
// "... 302 K repeats 302 K at line 39", with the front end's advice after
// "; "); then of the whole: no data, temperatures below 0 K (with the hint
// that they must be in kelvin: "all temperatures are below 0 K: …" when all
// are, else "line 3: the temperature -12.5 is below 0 K: …" for the first),
// fewer than kFewestPoints points ("only 7 points: at least 10 are
// needed").
//
// The curve's temperatures are in kelvin; `scale` says what the front end
// was given: in °C, the messages write its texts with "°C" and give no
// kelvin hint; in kelvin, the hint ends with the scale's advice where it has
// one ("…: temperatures must be in kelvin; for °C give --celsius").

#include <cstddef>
#include <optional>
#include <string>

#include "analysis/measured_curve.h"
#include "analysis/temperature_unit.h"

namespace tsc::analysis {

// How a message names a point (from 0) and shows its values.
class CurvePointNames {
public:
    virtual std::string place(std::size_t point) const = 0;  // "line 12", "index 11"
    virtual std::string temperatureText(std::size_t point) const = 0;
    virtual std::string currentText(std::size_t point) const = 0;

protected:
    ~CurvePointNames() = default;
};

// The fault of point `point` given the points before it, asking `names`
// about it and the one before it only.
std::optional<std::string> pointFault(const MeasuredCurve& curve, std::size_t point, const CurvePointNames& names,
                                      const TemperatureOrder& order = {}, const TemperatureScale& scale = {});

// The faults of the whole, for points that have none of their own, asking
// `names` about the first point only.
std::optional<std::string> wholeCurveFault(const MeasuredCurve& curve, const CurvePointNames& names,
                                           const TemperatureScale& scale = {});

// The first fault of all; nothing for a measured curve (with `order.sort`,
// nothing for one once sorted).
std::optional<std::string> curveFault(const MeasuredCurve& curve, const CurvePointNames& names,
                                      const TemperatureOrder& order = {}, const TemperatureScale& scale = {});

}  // namespace tsc::analysis

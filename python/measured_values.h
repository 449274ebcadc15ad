// SPDX-License-Identifier: MIT
#pragma once
// What tscsim.analyze and tscsim.fit read alike: a measured curve from two
// arrays with the command line's checks, a heating rate, and the libraries'
// reasons for an option value as a ValueError.

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_option_fault.h"
#include "analysis/measured_curve.h"
#include "analysis/signal_kind.h"
#include "fit/fit_option_fault.h"

namespace tsc::python {

namespace py = pybind11;

// The checks, and the messages, of the command line's reader of curves:
// ValueError "PREFIX<reason>", the point named by its index. With `sort`,
// points in any order, sorted by temperature and those of equal
// temperature averaged (summed for counts). With `celsius`, temperatures in °C, converted as
// t + 273.15; messages show them as given.
analysis::MeasuredCurve measuredCurve(const py::handle& temperature, const py::handle& current, const std::string& name,
                                      bool sort, bool celsius,
                                      analysis::SignalKind signal = analysis::SignalKind::Current);

// A heating rate above 0 K/s, or none for None; TypeError or ValueError
// naming `name` otherwise.
std::optional<double> rateOf(const py::object& rate, const std::string& name);

// "current" or "counts"; ValueError otherwise.
analysis::SignalKind signalKindOf(const std::string& text);

// The analysis' reason after the keyword's name, as the command line shows
// it after its option's: "smooth must be above 0 K, not 0".
py::value_error valueErrorOf(const analysis::AnalysisOptionFault& fault);

// The fit's reason likewise; `fixKeys[k]` is the key of fix that gave the
// kth fixed value, as repr() writes it.
py::value_error valueErrorOf(const fit::FitOptionFault& fault, const std::vector<std::string>& fixKeys);

}  // namespace tsc::python

// SPDX-License-Identifier: MIT
#pragma once
// A fit parameter as its user writes it: nu itself rather than the log10(nu)
// the fit moves, each with its unit, numbers in their shortest form.

#include <optional>
#include <string>

#include "fit/glow_fit.h"

namespace tsc::fit {

// "E", "nu", "n0", or the order's "b", "alpha" or "R".
std::string userParameterName(kinetics::Order order, Parameter parameter);

// A spread depth's width as its user names it: "sigma" of a Gaussian,
// "width" of an exponential; nullptr without a spread.
const char* widthKey(kinetics::Spread spread);

// The value the user would write for the fit's `value`: 10^value for
// Parameter::Log10Frequency, `value` itself otherwise.
double userValue(Parameter parameter, double value);

// The bounds in the user's units: "0.05 to 5 eV", "1 to 1e+25 s⁻¹",
// "1e-10 to 1e+40 cm⁻²", "0.5 to 3"; n0 and N of counts in "photons per
// cm²".
std::string userBoundsText(kinetics::Order order, Parameter parameter,
                           analysis::SignalKind signal = analysis::SignalKind::Current);
// A range in the user's units, as userBoundsText: "0.5 to 0.9 eV";
// `range` in PeakValues' units (log10 nu).
std::string userRangeText(Parameter parameter, ParameterBounds range,
                          analysis::SignalKind signal = analysis::SignalKind::Current);

// One value in the user's units: "0.9 eV", "1e+08 s⁻¹"; `value` in
// PeakValues' units.
std::string userValueText(Parameter parameter, double value,
                          analysis::SignalKind signal = analysis::SignalKind::Current);

// The end of `range` nearer `value` (n0's nearer by its log, as the fit
// moves it), in PeakValues' units.
double nearerEnd(Parameter parameter, double value, ParameterBounds range);

// A peak's own bound that the fit's `value` ended at: "0.9 eV of its own
// 0.5 to 0.9 eV".
std::string ownBoundText(Parameter parameter, double value, ParameterBounds range,
                         analysis::SignalKind signal = analysis::SignalKind::Current);

// n0's bounds where N is held at `total`, cm^-2: "1e-10 to its fixed N,
// 1e+09 cm⁻²".
std::string heldTotalBoundsText(kinetics::Order order, double total,
                                analysis::SignalKind signal = analysis::SignalKind::Current);

// Why the fit's `value` of a parameter is out of its bounds ("nu 1e+30 is
// outside 1 to 1e+25 s⁻¹"), or nothing when it lies inside.
std::optional<std::string> outOfBoundsReason(kinetics::Order order, Parameter parameter, double value,
                                             analysis::SignalKind signal = analysis::SignalKind::Current);

}  // namespace tsc::fit

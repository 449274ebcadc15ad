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
// n0's bounds where N is held at `total`, cm^-2: "1e-10 to its fixed N,
// 1e+09 cm⁻²".
std::string heldTotalBoundsText(kinetics::Order order, double total,
                                analysis::SignalKind signal = analysis::SignalKind::Current);

// Why the fit's `value` of a parameter is out of its bounds ("nu 1e+30 is
// outside 1 to 1e+25 s⁻¹"), or nothing when it lies inside.
std::optional<std::string> outOfBoundsReason(kinetics::Order order, Parameter parameter, double value,
                                             analysis::SignalKind signal = analysis::SignalKind::Current);

}  // namespace tsc::fit

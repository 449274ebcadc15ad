// SPDX-License-Identifier: MIT
#pragma once
// The texts of an axis: its ticks' numbers and its title. Plain C++.
//
// One axis reads in one scale and one number of decimals, both decided by
// its step, so its labels line up and differ only where the values do; the
// scale goes to the title, the ticks are plain numbers:
// - With a prefixed unit, the prefix (f to T) is the one in which the step
//   reads at least 0.1 and below 100: steps of 0.5e-9 A read "0.5", "1.0",
//   "1.5" under "Current (nA)"; steps of 5e-11 A read "50", "100" under
//   "Current (pA)". Otherwise the number is written as it is ("300" under
//   "Temperature (K)").
// - The decimals are the fewest that write the step exactly in that scale:
//   none for 20, one for 0.5, two for 0.25.
// - Beyond the prefixes (steps from 0.1 fA to below 100 TA) and, without
//   prefixes, beyond steps from 0.0001 to below 10^6, the axis reads in one
//   power of ten, the one in which the step reads 1 to 9, with superscript
//   digits: steps of 2e29 A read "2", "4", "10" under "Current (10²⁹ A)";
//   without a unit the title ends in "(×10⁶)".
// - Zero is "0", whatever the step.
// - A negative value starts with the minus sign U+2212 ("−0.5"); the micro
//   prefix is U+00B5. Texts are UTF-8.

#include <string>

namespace tsc::figure {

struct AxisReading {
    double step = 1;        // between ticks
    int power = 0;          // the ticks read value / 10^power
    bool prefixed = false;  // power is an SI prefix's; else, where not 0, written out as 10^power
    int decimals = 0;
};

// `prefixed`: whether the axis's unit takes SI prefixes.
AxisReading axisReading(double step, bool prefixed);

std::string tickNumber(double value, const AxisReading& reading);

// "Current (nA)", "Temperature (K)", "Current (10²⁹ A)", "ln I" (no unit, no
// power), "Count (×10⁶)".
std::string axisTitle(const std::string& quantity, const std::string& unit, const AxisReading& reading);

// "⁻³¹⁰": the digits and the minus sign of `power` raised.
std::string superscript(int power);

}  // namespace tsc::figure

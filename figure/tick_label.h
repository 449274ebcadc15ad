// SPDX-License-Identifier: MIT
#pragma once
// The text of an axis's tick. Plain C++.
//
// One axis reads in one prefix and one number of decimals, both decided by
// its step, so its labels line up and differ only where the values do:
// - With a unit, the prefix (f to T) is the one in which the step reads at
//   least 0.1 and below 100: steps of 0.5e-9 A read "0.5 nA", "1.0 nA",
//   "1.5 nA"; steps of 5e-11 A read "50 pA", "100 pA". Without a unit the
//   number is written as it is ("300").
// - The decimals are the fewest that write the step exactly in that prefix:
//   none for 20, one for 0.5, two for 0.25.
// - Beyond the prefixes (steps from 0.1 fA to below 100 TA) and, without a
//   unit, beyond steps from 0.0001 to below 10^6, the axis reads in one power
//   of ten, the one in which the step reads 1 to 9, with superscript digits:
//   steps of 2e29 A read "2×10²⁹ A", "4×10²⁹ A", "10×10²⁹ A".
// - Zero is "0" and the bare unit ("0 A"), whatever the step.
// - A negative value starts with the minus sign U+2212 ("−0.5 nA"); the
//   micro prefix is U+00B5. Texts are UTF-8.

#include <string>

namespace tsc::figure {

std::string tickLabel(double value, double step, const std::string& unit);

}  // namespace tsc::figure

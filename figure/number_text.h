// SPDX-License-Identifier: MIT
#pragma once
// A number in a figure's legend, the way a report prints it. Plain C++.
//
// From 0.01 to below 10⁴ (in magnitude) as a decimal ("0.5", "1234"); beyond,
// a mantissa from 1 to below 10 times a power of ten with superscript
// digits ("1×10⁸", "2.5×10¹²", "1×10⁻³"). `significantDigits` rounds
// the number (trailing zeros dropped); 0 keeps the shortest text that reads
// back as the same double. A negative number starts with U+2212; zero is
// "0"; NaN is "NaN" and the infinities "∞" and "−∞". Texts are UTF-8.

#include <string>

namespace tsc::figure {

std::string numberText(double value, int significantDigits = 0);

// "1×10⁸ s⁻¹": a number and its unit (nothing after an empty one).
std::string quantityText(double value, const std::string& unit, int significantDigits = 0);

}  // namespace tsc::figure

// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "model/number_format.h"

namespace tsc {

// Reads a number text, written with the format's decimal separator, as an
// extended value. Throws ConvertError with "'<text>' は浮動小数点数ではありません"
// for a text that is not a number or that overflows the extended range.
// Leaves the caller's control word in place and the status flags cleared.
long double strToFloat(const std::string& text, const NumberFormat& format);

// Reads a field: strToFloat, then rounding to the nearest double; a value
// beyond the double range is the overflow fault (Overflow).
double readFieldValue(const std::string& text, const NumberFormat& format);

}  // namespace tsc

#pragma once
#include <string>

namespace tsc {

// Reads a number text as an extended value. Throws ConvertError with
// "'<text>' は浮動小数点数ではありません" for a text that is not a number or
// that overflows the extended range. Leaves the caller's control word in
// place and the status flags cleared.
long double strToFloat(const std::string& text);

// Reads a field: strToFloat, then rounding to the nearest double; a value
// beyond the double range is the overflow fault (Overflow).
double readFieldValue(const std::string& text);

}  // namespace tsc

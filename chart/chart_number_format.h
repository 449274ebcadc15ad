#pragma once
#include <string>

namespace tsc::ui {

// The chart's number format "#,##0.###": rounded to at most three decimals,
// trailing zeros dropped, at least one integer digit, integer digits grouped
// by three. A value that rounds to zero shows as "0", without a sign.
std::string FormatChartNumber(double value, char decimal_separator, char thousands_separator);

}  // namespace tsc::ui

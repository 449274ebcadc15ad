// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "model/number_format.h"

namespace tsc {

// The chart's number format "#,##0.###": rounded to at most three decimals,
// trailing zeros dropped, at least one integer digit, integer digits grouped
// by three. A value that rounds to zero shows as "0", without a sign.
std::string formatChartNumber(double value, const NumberFormat& format);

}  // namespace tsc

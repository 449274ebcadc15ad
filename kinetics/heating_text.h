// SPDX-License-Identifier: MIT
#pragma once
// The text of a heating program, as --heating, the model file and the
// Python module take it: segments separated by commas, a ramp as
// START:RATE:END (K, K/s, K; a negative rate cools) and a hold at the
// last temperature as hold:SECONDS, e.g. "300:0.5:500,hold:60,500:-1:300".

#include <string_view>
#include <vector>

#include "kinetics/piecewise_heating.h"

namespace tsc::kinetics {

// Throws std::invalid_argument in one line for text that is not segments
// of that form, or segments PiecewiseHeating refuses.
PiecewiseHeating parseHeatingText(std::string_view text);

}  // namespace tsc::kinetics

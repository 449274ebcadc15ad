// SPDX-License-Identifier: MIT
#pragma once
// Each point's standard deviation under a fit's weighting
// (fit::Weighting), for the residuals (y - f) / sigma.

#include <vector>

#include "fit/glow_fit.h"

namespace tsc::fit {

// One sigma per point of the curve, in its currents' unit; all 1 for
// Weighting::None. Throws std::invalid_argument for Weighting::Sigma
// without a sigma per point, or with one not finite and above 0 ("sigma of
// curve 2 at point 7 is 0: it must be finite and above 0").
std::vector<double> pointSigmas(const RatedCurve& curve, Weighting weighting, int curveIndex);

}  // namespace tsc::fit

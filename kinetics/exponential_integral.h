// SPDX-License-Identifier: MIT
#pragma once
// The exponential integral E2, scaled so that it neither underflows nor
// loses digits where TSC needs it (E/kT from about 0.5 to several hundred).

namespace tsc::kinetics {

// exp(x) * E2(x) for x > 0, to a few units in the last place, where
// E2(x) = integral from 1 to infinity of exp(-x t) / t^2 dt.
double scaledE2(double x);

}  // namespace tsc::kinetics

// SPDX-License-Identifier: MIT
#pragma once
// The density g(E) of a level's spread depth, normalised over the depths
// it is computed on:
//
//   Gauss        g(E) ∝ exp(-(E - E0)^2 / (2 sigma^2)),  E0 - 8 sigma <= E <= E0 + 8 sigma
//   exponential  g(E) ∝ exp(-(E - E0) / w) / w,          E0 <= E <= E0 + 40 w
//
// with E0 the trap's E: the Gaussian's centre, the exponential's lower edge
// (the form of exponential trap distributions in Chen and McKeever, Theory
// of Thermoluminescence and Related Phenomena, 1997). Both are cut where
// the share left out is below 1e-15 (2e-15 beyond 8 sigma, 4e-18 beyond 40 w)
// and the Gaussian also at 1e-6 eV, the least depth a trap may have; the cut
// density is scaled to hold all of n0.

#include "kinetics/trap.h"

namespace tsc::kinetics {

struct DepthRange {
    double least;  // eV
    double most;   // eV
};

// The depths the spread trap's density is computed on.
DepthRange depthRangeOf(const Trap& trap);

// g(E), 1/eV, for E in the trap's range.
double depthDensity(const Trap& trap, double energy);

}  // namespace tsc::kinetics

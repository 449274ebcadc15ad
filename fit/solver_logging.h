// SPDX-License-Identifier: MIT
#pragma once
// The solver library logs through a process-wide logger, which would print
// its own lines on stderr (a rank-deficient covariance, for one). Programs
// and modules that fit call this once at start-up: the fit reports what
// matters in its result, and the front ends say it in their own words.
// Not part of the fit library itself, which keeps no global state.

namespace tsc::fit {

// Only fatal messages remain (they end the process anyway).
void silenceSolverLogging();

}  // namespace tsc::fit

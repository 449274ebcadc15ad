// SPDX-License-Identifier: MIT
#pragma once
// The filled density of the one-trap-one-recombination-centre model, which
// has no explicit form.

namespace tsc::kinetics {

// Solves (1 - R) ln(n0 / n) + R N (1/n - 1/n0) = P for n in (0, n0], given
// P >= 0, R > 0 and N >= n0 > 0; returns n / n0.
double otorFilledFraction(double p, double r, double total, double filled);

}  // namespace tsc::kinetics

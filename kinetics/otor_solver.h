// SPDX-License-Identifier: MIT
#pragma once
// The filled density of the one-trap-one-recombination-centre model, which
// has no explicit form.

namespace tsc::kinetics {

// Solves (1 - R) ln(n0 / n) + R N (1/n - 1/n0) = P for z = ln(n0 / n) >= 0,
// given P >= 0 (infinity: the level has emptied, z is infinity), R >= 0 and
// the excess (N - n0) / n0 >= 0.
double otorEmptiedLog(double p, double r, double excess);

}  // namespace tsc::kinetics

// SPDX-License-Identifier: MIT
#pragma once
// The one rule for a quantity integrated over a spread level's depths: a
// trap's current or filled density, a dipole population's current, at one
// temperature of a ramp or one point of a heating program.

#include <functional>
#include <optional>

#include "kinetics/trap.h"

namespace tsc::kinetics {

// The integral over the trap's depths (kinetics/depth_distribution.h) of
// g(E) f(E) dE, f the quantity of the single depth E.
//
// By globally adaptive Gauss-Kronrod quadrature (Boost's 15-point rule on
// each panel): the integrand at one T has an edge as narrow as kT where the
// depths now emptying meet the ones already empty, and where that edge lies
// moves with T across a range many kT wide, so a fixed rule would need as
// many nodes everywhere as the edge needs at one place. The range starts in
// panels of at most 3 kT at `temperature` (the sample's); the panel of the
// largest error estimate (|K15 - G7|) is halved until the estimates sum to
// at most 1e-11 of the integral: 1e-9 of an adaptive reference in extended
// precision (tests/kinetics/distributed_curve_test.cpp,
// dipole_curve_test.cpp, program_spread_test.cpp). A `kink` inside the
// range is a panels' edge: the rule's error estimate does not see a jump of
// the slope inside a panel.
double integrateOverDepths(const Trap& trap, double temperature, const std::function<double(double energy)>& quantity,
                           std::optional<double> kink = std::nullopt);

// Where a general-order level of b < 1 has emptied at depths up to E*, the
// current of each depth falls to 0 at E* with a jump of its slope (P at E*
// is 1 / ((1-b) (n0/N)^(b-1))): E* by bisection of `emptied` (is the depth
// E empty?) over the trap's range, to the last bit. Nothing for other
// levels or when the range lies on one side of it.
std::optional<double> emptyingDepth(const Trap& trap, const std::function<bool(double energy)>& emptied);

}  // namespace tsc::kinetics

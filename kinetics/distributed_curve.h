// SPDX-License-Identifier: MIT
#pragma once
// The current of a level whose depth is spread (or not: then the level's
// own TrapCurve).

#include <span>

#include "kinetics/trap.h"
#include "kinetics/trap_curve.h"

namespace tsc::kinetics {

// I(T) = integral over E of g(E) I_E(T) dE, where I_E is the current of the
// level at the single depth E with all of n0 (and N): each depth holding its
// share g(E) dE of both, its current is that share of I_E for first and
// general order alike.
//
// By globally adaptive Gauss-Kronrod quadrature (Boost's 15-point rule on
// each panel) at each temperature: the integrand at one T has an edge as
// narrow as kT where the depths now emptying meet the ones already empty,
// and where that edge lies moves with T across a range many kT wide, so a
// fixed rule would need as many nodes everywhere as the edge needs at one
// place. The range starts in panels of at most 3 kT; the panel of the
// largest error estimate (|K15 - G7|) is halved until the estimates sum to
// at most 1e-11 of the current: 1e-9 of an adaptive reference in extended
// precision, measured by tests/kinetics/distributed_curve_test.cpp.
class DistributedCurve {
public:
    // The trap within its ranges; a spread one first or general order.
    DistributedCurve(const Trap& trap, const Heating& heating, double area);

    // The current at temperature T >= T0, A.
    double currentAt(double temperature) const;

    // currentAt at each of `temperatures`, into a span of the same size, bit
    // for bit: a level not spread by its TrapCurve's block form.
    void currentsAt(std::span<const double> temperatures, std::span<double> currents) const;

private:
    double spreadCurrentAt(double temperature) const;

    Trap trap_;
    Heating heating_;
    double area_;
    TrapCurve single_;  // the level at its E: all of it where not spread
};

}  // namespace tsc::kinetics

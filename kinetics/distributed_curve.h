// SPDX-License-Identifier: MIT
#pragma once
// The current of a level whose depth is spread (or not: then the level's
// own TrapCurve).

#include <optional>
#include <span>

#include "kinetics/trap.h"
#include "kinetics/trap_curve.h"

namespace tsc::kinetics {

// I(T) = integral over E of g(E) I_E(T) dE, where I_E is the current of the
// level at the single depth E with all of n0 (and N): each depth holding its
// share g(E) dE of both, its current is that share of I_E for first and
// general order alike.
//
// By the adaptive quadrature over E of kinetics/depth_quadrature.h at each
// temperature, split where a general order of b < 1 has emptied the
// shallower depths.
class DistributedCurve {
public:
    // The trap within its ranges; a spread one first or general order.
    DistributedCurve(const Trap& trap, const Heating& heating, double area);

    // The current at temperature T >= T0, A.
    double currentAt(double temperature) const;

    // The filled traps left at T >= T0, cm^-2.
    double filledAt(double temperature) const;

    // currentAt at each of `temperatures`, into a span of the same size, bit
    // for bit: a level not spread by its TrapCurve's block form.
    void currentsAt(std::span<const double> temperatures, std::span<double> currents) const;

private:
    double spreadCurrentAt(double temperature) const;
    TrapCurve depthCurve(double energy) const;  // the level at the one depth
    std::optional<double> emptyingDepthAt(double temperature) const;

    Trap trap_;
    Heating heating_;
    double area_;
    TrapCurve single_;  // the level at its E: all of it where not spread
};

}  // namespace tsc::kinetics

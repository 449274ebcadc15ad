// SPDX-License-Identifier: MIT
#pragma once
// A spread level's current as the fit computes it: the integral over E of
// g(E) I_E(T) (kinetics/distributed_curve.h) by one fixed rule for every
// temperature of a curve, so that a fit's evaluation costs a known number
// of single-depth currents and its derivatives come with them.
//
// The rule: the depths' range (kinetics/depth_distribution.h) in equal
// panels of at most 3 kT0 (T0 the heating's start, the lowest temperature
// and so the narrowest edge of the integrand, kT wide) and at most 2
// widths (the density's own scale), each by 10-point Gauss-Legendre: at
// least 80 depths for a Gaussian, 200 for an exponential. Within 1e-8 of the curve's maximum of the
// adaptive DistributedCurve over the fit's ranges, measured by
// tests/fit/spread_curve_test.cpp.
//
// With the range not cut at 1e-6 eV every node is E = E0 + width u at a
// fixed u with a fixed weight, so dI/dE0 = sum w dI_u/dE, dI/dwidth =
// sum w u dI_u/dE and dI/dln nu = sum w dI_u/dln nu, analytic as a single
// depth's. A Gaussian cut at 1e-6 eV has its E and width derivatives by
// central differences of the rule instead.

#include <vector>

#include "kinetics/trap.h"
#include "kinetics/trap_curve.h"

namespace tsc::fit {

struct SpreadGradient {
    double current;         // A
    double byEnergy;        // dI/dE0, A/eV
    double byLogFrequency;  // dI/d(ln nu), A
    double byWidth;         // dI/d(sigma or w), A/eV
};

class SpreadCurve {
public:
    // A first- or general-order trap with a spread, within its ranges.
    SpreadCurve(const kinetics::Trap& trap, const kinetics::Heating& heating, double area);

    double currentAt(double temperature) const;
    // n0 - n(T) summed over the depths, cm^-2.
    double releasedAt(double temperature) const;
    SpreadGradient gradientAt(double temperature) const;

private:
    struct Node {
        kinetics::TrapCurve curve;
        double weight;  // g(E) dE
        double offset;  // u = (E - E0) / width
    };
    kinetics::Trap trap_;
    kinetics::Heating heating_;
    double area_;
    bool cut_ = false;  // the Gaussian's range cut at the least depth
    std::vector<Node> nodes_;
};

}  // namespace tsc::fit

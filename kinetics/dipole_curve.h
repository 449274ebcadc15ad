// SPDX-License-Identifier: MIT
#pragma once
// The depolarisation current of one dipole population at any temperature
// of a linear heating.

#include <vector>

#include "kinetics/dipole.h"
#include "kinetics/trap.h"
#include "kinetics/trap_curve.h"

namespace tsc::kinetics {

// On T = T0 + beta t, P(T) = P0 exp(-(1 / (beta tau0)) F(T)) with
// F(T) = integral from T0 to T of exp(-E / kT') dT', the trap levels' own
// integral: a dipole relaxes as a first-order level with nu = 1/tau0 and
// n0 = P0 / q, so its current comes exactly to rounding from the same E2
// (kinetics/trap_curve.h), each temperature on its own.
//
// A Gaussian distribution of E (sigma > 0) is the sum over E of those
// currents weighted by the normal density: composite 8-point Gauss-Legendre
// over E0 +- 8 sigma (the tails beyond hold 1.2e-15 of P0) in panels no
// wider than sigma/4 and kT0/2, on whose scale the current changes with E
// (at most 4096 panels: kT0/2 holds to sigma of about 128 kT0).
// Against adaptive quadrature the current is within 1e-11 of its maximum
// (tests/kinetics/dipole_curve_test.cpp holds it to 1e-9).
class DipoleCurve {
public:
    // The dipole within its ranges (E, tau0, P0 above 0; sigma 0 or at most
    // E/8 and 1 eV: kinetics/dipole_rules.h checks them); area in cm^2.
    DipoleCurve(const Dipole& dipole, const Heating& heating, double area);

    // The polarisation left at T >= T0, C/cm^2.
    double polarisationAt(double temperature) const;

    // The depolarisation current at T >= T0, A (density times area).
    double currentAt(double temperature) const;

private:
    struct Node {
        TrapCurve curve;
        double weight;  // of the normal density, summing to 1
    };
    std::vector<Node> nodes_;
};

}  // namespace tsc::kinetics

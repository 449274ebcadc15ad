// SPDX-License-Identifier: MIT
#pragma once
// The depolarisation current of one dipole population at any temperature
// of a linear heating.

#include "kinetics/dipole.h"
#include "kinetics/distributed_curve.h"
#include "kinetics/trap.h"

namespace tsc::kinetics {

// The level a dipole population relaxes as: first order, nu = 1/tau0,
// n0 = N = P0/q, with sigma its Gaussian spread of E; so it goes wherever
// a trap level goes (under a heating program too,
// kinetics/program_simulation.h).
Trap dipoleLevel(const Dipole& dipole);

// On T = T0 + beta t, P(T) = P0 exp(-(1 / (beta tau0)) F(T)) with
// F(T) = integral from T0 to T of exp(-E / kT') dT', the trap levels' own
// integral: a dipole relaxes as a first-order level with nu = 1/tau0 and
// n0 = P0 / q, so its current comes exactly to rounding from the same E2
// (kinetics/trap_curve.h), each temperature on its own.
//
// A Gaussian distribution of E (sigma > 0) is that level with its depth
// spread as a Gaussian (kinetics/depth_distribution.h, cut at 8 sigma, the
// tails beyond holding 1.2e-15 of P0), its current integrated over E by
// the spread levels' own adaptive rule (kinetics/depth_quadrature.h):
// within 1e-9 of adaptive quadrature (tests/kinetics/dipole_curve_test.cpp).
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
    DistributedCurve level_;
};

}  // namespace tsc::kinetics

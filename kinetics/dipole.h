// SPDX-License-Identifier: MIT
#pragma once
// Frozen-in dipoles and the heating that lets them relax: thermally
// stimulated depolarisation currents (TSDC), in the units of the traps
// (kinetics/trap.h): polarisations in C/cm^2, areas in cm^2.
//
// Each dipole turns back at the rate 1/tau(T), tau = tau0 exp(E / kT)
// (Debye), so the polarisation falls as dP/dt = -P / tau and the
// depolarisation current density is J = P / tau.

namespace tsc::kinetics {

struct Dipole {
    double energy = 0;        // E, eV
    double tau0 = 0;          // tau0, s
    double polarisation = 0;  // P0, at the start of the heating, C/cm^2
    // sigma of a Gaussian distribution of E about `energy`, eV; 0 for one E.
    double energySpread = 0;
};

// Debye's orientation polarisation left by poling: P0 = N mu^2 Ep / (3 k Tp)
// for N dipoles per cm^3 of moment mu (debye, 1e-21/c C m) in the field Ep
// (V/cm) at Tp (K), in C/cm^2. For fields far below kTp / mu (the Langevin
// function's linear part).
double debyePolarisation(double density, double moment, double field, double polingTemperature);

}  // namespace tsc::kinetics

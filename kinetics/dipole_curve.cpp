// SPDX-License-Identifier: MIT
#include "kinetics/dipole_curve.h"

namespace tsc::kinetics {

Trap dipoleLevel(const Dipole& dipole)
{
    Trap level;
    level.energy = dipole.energy;
    level.frequency = 1 / dipole.tau0;
    level.filled = dipole.polarisation / kElementaryCharge;
    level.total = level.filled;
    if (dipole.energySpread > 0) {
        level.spread = Spread::Gauss;
        level.width = dipole.energySpread;
    }
    return level;
}

double debyePolarisation(double density, double moment, double field, double polingTemperature)
{
    constexpr double kDebyeCoulombCm = 1e-21 / 299792458.0 * 100;  // C cm
    constexpr double kBoltzmannJoule = 1.380649e-23;               // J/K, exact since 2019
    const double mu = moment * kDebyeCoulombCm;
    return density * mu * mu * field / (3 * kBoltzmannJoule * polingTemperature);
}

DipoleCurve::DipoleCurve(const Dipole& dipole, const Heating& heating, double area)
    : level_(dipoleLevel(dipole), heating, area)
{
}

double DipoleCurve::polarisationAt(double temperature) const
{
    return level_.filledAt(temperature) * kElementaryCharge;
}

double DipoleCurve::currentAt(double temperature) const { return level_.currentAt(temperature); }

}  // namespace tsc::kinetics

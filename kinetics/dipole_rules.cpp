// SPDX-License-Identifier: MIT
#include "kinetics/dipole_rules.h"

#include <cmath>

namespace tsc::kinetics {
namespace {

constexpr double kLeastEnergy = 1e-6;         // eV, as the traps'
constexpr double kMostEnergy = 100;           // eV
constexpr double kLeastTime = 1e-50;          // s: 1/tau0 within the traps' frequencies
constexpr double kMostTime = 1e50;            // s
constexpr double kLeastPolarisation = 1e-40;  // C/cm^2
constexpr double kMostPolarisation = 1;       // C/cm^2, far beyond any material's
constexpr double kMostSpread = 1;             // eV: the quadrature's panels stay few (kinetics/dipole_curve.h)
constexpr char kPolingKeys[][3] = {"N", "mu", "Ep", "Tp"};  // characters, not pointers: read-only data

double polarisationOf(const TrapValues& values)
{
    bool poling = false;
    for (const char* key : kPolingKeys)
        poling = poling || values.has(key);
    if (values.has("P0") && poling)
        throw TrapError("give P0 or the poling N, mu, Ep and Tp, not both");
    if (!poling) {
        if (!values.has("P0"))
            throw TrapError("P0 is required (or the poling N, mu, Ep and Tp)");
        const double p0 = requiredNumber(values, "P0");
        requireRule(values, p0 >= kLeastPolarisation && p0 <= kMostPolarisation, "P0", "between 1e-40 and 1 C/cm2");
        return p0;
    }
    double poled[4];
    for (int k = 0; k < 4; ++k) {
        poled[k] = requiredNumber(values, kPolingKeys[k]);
        requireRule(values, poled[k] > 0, kPolingKeys[k], "above 0");
    }
    const double p0 = debyePolarisation(poled[0], poled[1], poled[2], poled[3]);
    if (!(p0 >= kLeastPolarisation && p0 <= kMostPolarisation))
        throw TrapError("the poling's P0 = N mu^2 Ep / (3 k Tp) must be between 1e-40 and 1 C/cm2");
    return p0;
}

}  // namespace

bool isDipoleKey(const std::string& key)
{
    for (const char* known : kDipoleKeys)
        if (key == known)
            return true;
    return false;
}

std::string unknownDipoleKeyReason(const std::string& key)
{
    return "unknown key " + key + " (the keys are E, tau0, P0, sigma, N, mu, Ep, Tp)";
}

Dipole readDipole(const TrapValues& values)
{
    Dipole dipole;
    dipole.energy = requiredNumber(values, "E");
    requireRule(values, dipole.energy >= kLeastEnergy && dipole.energy <= kMostEnergy, "E", "between 1e-6 and 100 eV");
    dipole.tau0 = requiredNumber(values, "tau0");
    requireRule(values, dipole.tau0 >= kLeastTime && dipole.tau0 <= kMostTime, "tau0", "between 1e-50 and 1e50 s");
    dipole.polarisation = polarisationOf(values);
    if (values.has("sigma")) {
        dipole.energySpread = requiredNumber(values, "sigma");
        requireRule(values, dipole.energySpread >= 0 && dipole.energySpread <= dipole.energy / 8, "sigma",
                    "from 0 to E/8");
        requireRule(values, dipole.energySpread <= kMostSpread, "sigma", "at most 1 eV");
    }
    return dipole;
}

}  // namespace tsc::kinetics

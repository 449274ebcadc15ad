// SPDX-License-Identifier: MIT
#include "analysis/peak_energies.h"

#include <cmath>

#include "analysis/curve_summary.h"

namespace tsc::analysis {
namespace {

// c_a k Tm^2 / width - b_a 2 k Tm
double chenEnergy(double c, double b, double peakTemperature, double width)
{
    const double kTm = kBoltzmannEv * peakTemperature;
    return c * kTm * peakTemperature / width - b * 2 * kTm;
}

}  // namespace

PeakShapeEnergies chenPeakShapeEnergies(double peakTemperature, double halfMaxLow, double halfMaxHigh)
{
    if (!(halfMaxLow < peakTemperature && peakTemperature < halfMaxHigh) || !std::isfinite(halfMaxLow) ||
        !std::isfinite(halfMaxHigh))
        return {kNaN, kNaN, kNaN};
    const double tau = peakTemperature - halfMaxLow;
    const double delta = halfMaxHigh - peakTemperature;
    const double omega = halfMaxHigh - halfMaxLow;
    const double shift = delta / omega - 0.42;  // mu_g - 0.42
    return {
        chenEnergy(1.51 + 3.0 * shift, 1.58 + 4.2 * shift, peakTemperature, tau),
        chenEnergy(0.976 + 7.3 * shift, 0, peakTemperature, delta),
        chenEnergy(2.52 + 10.2 * shift, 1, peakTemperature, omega),
    };
}

double peakShapeSpread(const PeakShapeEnergies& energies)
{
    const double mean = (energies.tau + energies.delta + energies.omega) / 3;
    const double a = energies.tau - mean, b = energies.delta - mean, c = energies.omega - mean;
    return std::sqrt((a * a + b * b + c * c) / 2);
}

double orderFromSymmetry(double symmetryFactor)
{
    const auto& table = kSymmetryByOrder;
    if (!(symmetryFactor >= table.front().symmetry && symmetryFactor <= table.back().symmetry))
        return kNaN;
    std::size_t i = 1;
    while (i + 1 < table.size() && table[i].symmetry < symmetryFactor)
        ++i;
    const OrderSymmetry& lo = table[i - 1];
    const OrderSymmetry& hi = table[i];
    return lo.order + (symmetryFactor - lo.symmetry) * (hi.order - lo.order) / (hi.symmetry - lo.symmetry);
}

}  // namespace tsc::analysis

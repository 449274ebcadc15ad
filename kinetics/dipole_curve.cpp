// SPDX-License-Identifier: MIT
#include "kinetics/dipole_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tsc::kinetics {
namespace {

// Gauss-Legendre on [-1, 1], 8 points: the positive nodes and their weights.
constexpr std::array<double, 4> kNodes{0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
constexpr std::array<double, 4> kWeights{0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                         0.1012285362903763};
constexpr double kReach = 8;  // sigmas each side
// A bound on the nodes' memory (32768 levels): sigma up to about 128 kT0
// gets panels of kT0/2, wider ones broader panels.
constexpr std::size_t kMostPanels = 4096;

Trap levelOf(const Dipole& dipole, double energy)
{
    Trap level;
    level.energy = energy;
    level.frequency = 1 / dipole.tau0;
    level.filled = dipole.polarisation / kElementaryCharge;
    level.total = level.filled;
    return level;
}

}  // namespace

double debyePolarisation(double density, double moment, double field, double polingTemperature)
{
    constexpr double kDebyeCoulombCm = 1e-21 / 299792458.0 * 100;  // C cm
    constexpr double kBoltzmannJoule = 1.380649e-23;               // J/K, exact since 2019
    const double mu = moment * kDebyeCoulombCm;
    return density * mu * mu * field / (3 * kBoltzmannJoule * polingTemperature);
}

DipoleCurve::DipoleCurve(const Dipole& dipole, const Heating& heating, double area)
{
    const double sigma = dipole.energySpread;
    if (sigma == 0) {
        nodes_.push_back({TrapCurve(levelOf(dipole, dipole.energy), heating, area), 1});
        return;
    }
    const double widest = std::min(sigma / 4, kBoltzmannEv * heating.startTemperature / 2);
    const auto panels = std::min(kMostPanels, static_cast<std::size_t>(std::ceil(2 * kReach * sigma / widest)));
    const double width = 2 * kReach * sigma / static_cast<double>(panels);
    const double low = dipole.energy - kReach * sigma;
    std::vector<double> energies, weights;
    double sum = 0;
    for (std::size_t p = 0; p < panels; ++p) {
        const double centre = low + (static_cast<double>(p) + 0.5) * width;
        for (std::size_t i = 0; i < kNodes.size(); ++i)
            for (const double side : {-1.0, 1.0}) {
                const double e = centre + side * kNodes[i] * width / 2;
                const double z = (e - dipole.energy) / sigma;
                const double w =
                    kWeights[i] * width / 2 * std::exp(-z * z / 2) / (sigma * std::sqrt(2 * std::numbers::pi));
                energies.push_back(e);
                weights.push_back(w);
                sum += w;
            }
    }
    // The weights sum to 1 - 1.2e-15: scaled so that the charge is P0's.
    nodes_.reserve(energies.size());
    for (std::size_t n = 0; n < energies.size(); ++n)
        nodes_.push_back({TrapCurve(levelOf(dipole, energies[n]), heating, area), weights[n] / sum});
}

double DipoleCurve::polarisationAt(double temperature) const
{
    long double left = 0;
    for (const Node& node : nodes_)
        left += static_cast<long double>(node.weight) * node.curve.filledAt(temperature);
    return static_cast<double>(left) * kElementaryCharge;
}

double DipoleCurve::currentAt(double temperature) const
{
    long double current = 0;
    for (const Node& node : nodes_)
        current += static_cast<long double>(node.weight) * node.curve.currentAt(temperature);
    return static_cast<double>(current);
}

}  // namespace tsc::kinetics

// SPDX-License-Identifier: MIT
#include "kinetics/dipole_simulation.h"

#include <vector>

#include "kinetics/dipole_curve.h"
#include "kinetics/distributed_curve.h"
#include "kinetics/row_blocks.h"

namespace tsc::kinetics {

namespace {

// As simulate.cpp's block: the traps' parts first, then the dipoles'.
void computeBlock(std::span<const DistributedCurve> levels, std::span<const DipoleCurve> populations,
                  const RowTemperatures& temperatures, const RowBlock& block)
{
    const std::size_t width = levels.size() + populations.size();
    for (std::size_t i = 0; i < block.count; ++i) {
        const double temperature = temperatures.at(block.first + i);
        const std::span<double> parts = block.parts.subspan(i * width, width);
        double sum = 0;
        for (std::size_t t = 0; t < levels.size(); ++t)
            sum += parts[t] = levels[t].currentAt(temperature);
        for (std::size_t d = 0; d < populations.size(); ++d)
            sum += parts[levels.size() + d] = populations[d].currentAt(temperature);
        block.totals[i] = sum;
    }
}

// Every level's and population's curve, read by all the threads.
struct Curves {
    Curves(std::span<const Trap> traps, std::span<const Dipole> dipoles, const Heating& heating, double area)
    {
        levels.reserve(traps.size());
        for (const Trap& trap : traps)
            levels.emplace_back(trap, heating, area);
        populations.reserve(dipoles.size());
        for (const Dipole& dipole : dipoles)
            populations.emplace_back(dipole, heating, area);
    }
    std::vector<DistributedCurve> levels;  // a spread depth integrated over E, as simulateRows does
    std::vector<DipoleCurve> populations;
};

}  // namespace

void simulateTrapAndDipoleRows(std::span<const Trap> traps, std::span<const Dipole> dipoles, const Heating& heating,
                               double area, const RowTemperatures& temperatures, CurrentRows& rows,
                               Interruption* interruption, unsigned threads)
{
    const Curves curves(traps, dipoles, heating, area);
    computeRowBlocks(
        temperatures, curves.levels.size() + curves.populations.size(), threads,
        [&](const RowBlock& block) { computeBlock(curves.levels, curves.populations, temperatures, block); }, rows,
        interruption);
}

void simulateTrapAndDipoleCurrents(std::span<const Trap> traps, std::span<const Dipole> dipoles, const Heating& heating,
                                   double area, const RowTemperatures& temperatures, std::span<double> total,
                                   std::span<double> parts, Interruption* interruption, unsigned threads)
{
    const Curves curves(traps, dipoles, heating, area);
    computeRowBlocksInPlace(
        temperatures, curves.levels.size() + curves.populations.size(), threads,
        [&](const RowBlock& block) { computeBlock(curves.levels, curves.populations, temperatures, block); }, total,
        parts, interruption);
}

}  // namespace tsc::kinetics

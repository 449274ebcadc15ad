// SPDX-License-Identifier: MIT
#include "kinetics/dipole_simulation.h"

#include <vector>

#include "kinetics/dipole_curve.h"
#include "kinetics/distributed_curve.h"

namespace tsc::kinetics {

void simulateTrapAndDipoleRows(std::span<const Trap> traps, std::span<const Dipole> dipoles, const Heating& heating,
                               double area, const RowTemperatures& temperatures, CurrentRows& rows,
                               Interruption* interruption)
{
    // A spread depth is integrated over E as simulateRows does it.
    std::vector<DistributedCurve> levels;
    levels.reserve(traps.size());
    for (const Trap& trap : traps)
        levels.emplace_back(trap, heating, area);
    std::vector<DipoleCurve> populations;
    populations.reserve(dipoles.size());
    for (const Dipole& dipole : dipoles)
        populations.emplace_back(dipole, heating, area);
    std::vector<double> parts(levels.size() + populations.size());
    for (std::size_t row = 0; row < temperatures.count(); ++row) {
        stopIfRequestedAt(row, interruption);
        const double temperature = temperatures.at(row);
        double sum = 0;
        for (std::size_t t = 0; t < levels.size(); ++t)
            sum += parts[t] = levels[t].currentAt(temperature);
        for (std::size_t d = 0; d < populations.size(); ++d)
            sum += parts[levels.size() + d] = populations[d].currentAt(temperature);
        rows.row(row, temperature, sum, parts);
    }
}

}  // namespace tsc::kinetics

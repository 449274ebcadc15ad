// SPDX-License-Identifier: MIT
#include "kinetics/current_block.h"

#include <algorithm>

namespace tsc::kinetics {

void computeBlock(std::span<const DistributedCurve> curves, const RowTemperatures& temperatures, std::size_t first,
                  std::size_t count, CurrentBlock& block)
{
    block.temperatures.resize(count);
    block.perTrap.resize(count * curves.size());
    block.totals.assign(count, 0.0);
    for (std::size_t i = 0; i < count; ++i)
        block.temperatures[i] = temperatures.at(first + i);
    // Level by level over the block, then each row's sum in the traps'
    // order: the same additions, so the same bits, as row by row.
    for (std::size_t t = 0; t < curves.size(); ++t) {
        const std::span<double> currents = std::span<double>(block.perTrap).subspan(t * count, count);
        curves[t].currentsAt(block.temperatures, currents);
        for (std::size_t i = 0; i < count; ++i)
            block.totals[i] += currents[i];
    }
}

}  // namespace tsc::kinetics

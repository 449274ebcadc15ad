// SPDX-License-Identifier: MIT
#include "kinetics/current_block.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tsc::kinetics {

void computeBlock(std::span<const DistributedCurve> curves, const RowTemperatures& temperatures, std::size_t first,
                  std::size_t count, std::span<double> totals, std::span<double> perTrap)
{
    if (totals.size() < count || perTrap.size() < count * curves.size())
        throw std::invalid_argument("computeBlock: the columns are shorter than the block");
    std::vector<double> rowTemperatures(count);
    std::vector<double> currents(count);
    for (std::size_t i = 0; i < count; ++i)
        rowTemperatures[i] = temperatures.at(first + i);
    std::fill_n(totals.begin(), count, 0.0);
    for (std::size_t t = 0; t < curves.size(); ++t) {
        curves[t].currentsAt(rowTemperatures, currents);
        for (std::size_t i = 0; i < count; ++i) {
            perTrap[i * curves.size() + t] = currents[i];
            totals[i] += currents[i];
        }
    }
}

}  // namespace tsc::kinetics

// SPDX-License-Identifier: MIT
#include "kinetics/current_block.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "model/interruption.h"

namespace tsc::kinetics {

void computeBlock(std::span<const DistributedCurve> curves, const RowTemperatures& temperatures, std::size_t first,
                  std::size_t count, std::span<double> totals, std::span<double> perTrap)
{
    if (totals.size() < count || perTrap.size() < count * curves.size())
        throw std::invalid_argument("computeBlock: the columns are shorter than the block");
    // In stretches, so that the scratch stays small whatever the block.
    const std::size_t stretch = std::min(count, kRowsBetweenStopChecks);
    std::vector<double> rowTemperatures(stretch);
    std::vector<double> currents(stretch);
    for (std::size_t done = 0; done < count; done += stretch) {
        const std::size_t rows = std::min(stretch, count - done);
        for (std::size_t i = 0; i < rows; ++i)
            rowTemperatures[i] = temperatures.at(first + done + i);
        std::fill_n(totals.begin() + static_cast<std::ptrdiff_t>(done), rows, 0.0);
        for (std::size_t t = 0; t < curves.size(); ++t) {
            curves[t].currentsAt(std::span(rowTemperatures).first(rows), std::span(currents).first(rows));
            for (std::size_t i = 0; i < rows; ++i) {
                perTrap[(done + i) * curves.size() + t] = currents[i];
                totals[done + i] += currents[i];
            }
        }
    }
}

}  // namespace tsc::kinetics

// SPDX-License-Identifier: MIT
#include "kinetics/simulate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "kinetics/current_block.h"
#include "kinetics/distributed_curve.h"
#include "kinetics/row_blocks.h"

namespace tsc::kinetics {
namespace {

// The rows into the caller's columns.
class FilledColumns final : public CurrentRows {
public:
    FilledColumns(std::span<double> total, std::span<double> perTrap) : total_(total), perTrap_(perTrap) {}

    void row(std::size_t index, double, double total, std::span<const double> perTrap) override
    {
        total_[index] = total;
        if (!perTrap_.empty())
            for (std::size_t t = 0; t < perTrap.size(); ++t)
                perTrap_[index * perTrap.size() + t] = perTrap[t];
    }

private:
    std::span<double> total_;
    std::span<double> perTrap_;
};

std::vector<DistributedCurve> curvesOf(std::span<const Trap> traps, const Heating& heating, double area)
{
    std::vector<DistributedCurve> curves;
    curves.reserve(traps.size());
    for (const Trap& trap : traps)
        curves.emplace_back(trap, heating, area);
    return curves;
}

}  // namespace

unsigned long long temperatureCount(double start, double end, double step)
{
    return static_cast<unsigned long long>(std::floor((end - start) / step * (1 + 1e-9))) + 1;
}

void simulateRows(std::span<const Trap> traps, const Heating& heating, double area, const RowTemperatures& temperatures,
                  CurrentRows& rows, Interruption* interruption, unsigned threads)
{
    const std::vector<DistributedCurve> curves = curvesOf(traps, heating, area);
    computeRowBlocks(
        temperatures, curves.size(), threads,
        [&](const RowBlock& block) {
            computeBlock(curves, temperatures, block.first, block.count, block.totals, block.parts);
        },
        rows, interruption);
}

void simulateCurrents(std::span<const Trap> traps, const Heating& heating, double area,
                      std::span<const double> temperatures, std::span<double> total, std::span<double> perTrap,
                      Interruption* interruption, unsigned threads)
{
    if (total.size() != temperatures.size() ||
        (!perTrap.empty() && perTrap.size() != temperatures.size() * traps.size()))
        throw std::invalid_argument("simulateCurrents: the columns do not match the temperatures");
    const RowTemperatures rows(temperatures);
    if (perTrap.empty() && !traps.empty()) {
        // No room for each level's current: the rows through a block's own.
        FilledColumns columns(total, perTrap);
        simulateRows(traps, heating, area, rows, columns, interruption, threads);
        return;
    }
    const std::vector<DistributedCurve> curves = curvesOf(traps, heating, area);
    computeRowBlocksInPlace(
        rows, curves.size(), threads,
        [&](const RowBlock& block) { computeBlock(curves, rows, block.first, block.count, block.totals, block.parts); },
        total, perTrap, interruption);
}

}  // namespace tsc::kinetics

// SPDX-License-Identifier: MIT
#include "kinetics/simulate.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "kinetics/distributed_curve.h"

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

}  // namespace

unsigned long long temperatureCount(double start, double end, double step)
{
    return static_cast<unsigned long long>(std::floor((end - start) / step * (1 + 1e-9))) + 1;
}

void simulateRows(std::span<const Trap> traps, const Heating& heating, double area, const RowTemperatures& temperatures,
                  CurrentRows& rows, Interruption* interruption)
{
    std::vector<DistributedCurve> curves;
    curves.reserve(traps.size());
    for (const Trap& trap : traps)
        curves.emplace_back(trap, heating, area);
    std::vector<double> currents(curves.size());
    for (std::size_t row = 0; row < temperatures.count(); ++row) {
        stopIfRequestedAt(row, interruption);
        const double temperature = temperatures.at(row);
        double sum = 0;
        for (std::size_t t = 0; t < curves.size(); ++t) {
            currents[t] = curves[t].currentAt(temperature);
            sum += currents[t];
        }
        rows.row(row, temperature, sum, currents);
    }
}

void simulateCurrents(std::span<const Trap> traps, const Heating& heating, double area,
                      std::span<const double> temperatures, std::span<double> total, std::span<double> perTrap,
                      Interruption* interruption)
{
    if (total.size() != temperatures.size() ||
        (!perTrap.empty() && perTrap.size() != temperatures.size() * traps.size()))
        throw std::invalid_argument("simulateCurrents: the columns do not match the temperatures");
    FilledColumns columns(total, perTrap);
    simulateRows(traps, heating, area, RowTemperatures(temperatures), columns, interruption);
}

}  // namespace tsc::kinetics

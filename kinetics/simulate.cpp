// SPDX-License-Identifier: MIT
#include "kinetics/simulate.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "kinetics/trap_curve.h"

namespace tsc::kinetics {

unsigned long long temperatureCount(double start, double end, double step)
{
    return static_cast<unsigned long long>(std::floor((end - start) / step * (1 + 1e-9))) + 1;
}

void simulateCurrents(std::span<const Trap> traps, const Heating& heating, double area,
                      std::span<const double> temperatures, std::span<double> total, std::span<double> perTrap,
                      Interruption* interruption)
{
    if (total.size() != temperatures.size() ||
        (!perTrap.empty() && perTrap.size() != temperatures.size() * traps.size()))
        throw std::invalid_argument("simulateCurrents: the columns do not match the temperatures");
    std::vector<TrapCurve> curves;
    curves.reserve(traps.size());
    for (const Trap& trap : traps)
        curves.emplace_back(trap, heating, area);
    for (std::size_t row = 0; row < temperatures.size(); ++row) {
        stopIfRequestedAt(row, interruption);
        double sum = 0;
        for (std::size_t t = 0; t < curves.size(); ++t) {
            const double current = curves[t].currentAt(temperatures[row]);
            sum += current;
            if (!perTrap.empty())
                perTrap[row * curves.size() + t] = current;
        }
        total[row] = sum;
    }
}

}  // namespace tsc::kinetics

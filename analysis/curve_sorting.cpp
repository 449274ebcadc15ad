// SPDX-License-Identifier: MIT
#include "analysis/curve_sorting.h"

#include <algorithm>
#include <numeric>

namespace tsc::analysis {

MeasuredCurve sortedByTemperature(const MeasuredCurve& curve)
{
    const std::vector<double>& temperatures = curve.temperatures;
    std::vector<std::size_t> order(temperatures.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so that the mean of equal temperatures adds their currents in
    // the file's order: the same file gives the same curve bit for bit.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return temperatures[a] < temperatures[b]; });
    MeasuredCurve sorted;
    std::size_t k = 0;
    while (k < order.size()) {
        const double temperature = temperatures[order[k]];
        double sum = 0;
        std::size_t count = 0;
        for (; k < order.size() && temperatures[order[k]] == temperature; ++k, ++count)
            sum += curve.currents[order[k]];
        sorted.temperatures.push_back(temperature);
        sorted.currents.push_back(sum / static_cast<double>(count));
    }
    return sorted;
}

}  // namespace tsc::analysis

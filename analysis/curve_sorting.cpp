// SPDX-License-Identifier: MIT
#include "analysis/curve_sorting.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tsc::analysis {

MeasuredCurve sortedByTemperature(const MeasuredCurve& curve, EqualTemperatures equal)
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
        const std::size_t begin = k;
        double sum = 0;
        for (; k < order.size() && temperatures[order[k]] == temperature; ++k)
            sum += curve.currents[order[k]];
        double count = equal == EqualTemperatures::Sum ? 1.0 : static_cast<double>(k - begin);
        // Currents near the largest double overflow their sum: then each
        // is divided first. A sum of counts that large stays infinite.
        if (!std::isfinite(sum) && count > 1) {
            sum = 0;
            for (std::size_t j = begin; j < k; ++j)
                sum += curve.currents[order[j]] / count;
            count = 1;
        }
        sorted.temperatures.push_back(temperature);
        sorted.currents.push_back(sum / count);
    }
    return sorted;
}

}  // namespace tsc::analysis

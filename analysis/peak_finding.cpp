// SPDX-License-Identifier: MIT
#include "analysis/peak_finding.h"

#include <algorithm>

namespace tsc::analysis {
double peakProminence(const std::vector<double>& values, std::size_t index)
{
    const double height = values[index];
    double lowLeft = height;
    for (std::size_t j = index; j > 0 && values[j - 1] <= height; --j)
        lowLeft = std::min(lowLeft, values[j - 1]);
    double lowRight = height;
    for (std::size_t j = index + 1; j < values.size() && values[j] <= height; ++j)
        lowRight = std::min(lowRight, values[j]);
    return height - std::max(lowLeft, lowRight);
}

std::vector<double> peakProminences(const std::vector<double>& values)
{
    const std::size_t n = values.size();
    // For each point, the lowest value from it back to the nearest strictly
    // higher point on one side: a stack of the points not yet passed by a
    // higher or equal one, each with the lowest value back to the point
    // below it on the stack, so that every point is pushed and popped once.
    struct Pending {
        double value;
        double lowest;
    };
    std::vector<Pending> stack;
    const auto lowestBack = [&](std::size_t at) {
        const double height = values[at];
        double lowest = height;
        while (!stack.empty() && stack.back().value <= height) {
            lowest = std::min(lowest, stack.back().lowest);
            stack.pop_back();
        }
        stack.push_back({height, lowest});
        return lowest;
    };
    std::vector<double> lowLeft(n);
    for (std::size_t j = 0; j < n; ++j)
        lowLeft[j] = lowestBack(j);
    stack.clear();
    std::vector<double> prominences(n);
    for (std::size_t j = n; j-- > 0;)
        prominences[j] = values[j] - std::max(lowLeft[j], lowestBack(j));
    return prominences;
}

std::vector<std::size_t> findPeaks(const std::vector<double>& values, double minHeight, double prominence,
                                   Interruption* interruption)
{
    std::vector<std::size_t> peaks;
    const std::size_t n = values.size();
    if (n < 3)
        return peaks;
    const double top = *std::max_element(values.begin(), values.end());
    if (!(top > 0))
        return peaks;
    const double lowest = minHeight * top;
    const std::vector<double> prominences = peakProminences(values);
    for (std::size_t i = 1, runs = 0; i + 1 < n; ++runs) {
        stopIfRequestedAt(runs, interruption);
        std::size_t last = i;  // the end of a run of equal values
        while (last + 1 < n && values[last + 1] == values[i])
            ++last;
        if (last + 1 < n && values[i - 1] < values[i] && values[last + 1] < values[i]) {
            const std::size_t middle = i + (last - i) / 2;
            const double height = values[middle];
            if (height > 0 && height >= lowest && prominences[middle] >= prominence * height)
                peaks.push_back(middle);
        }
        i = last + 1;
    }
    return peaks;
}

}  // namespace tsc::analysis

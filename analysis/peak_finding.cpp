// SPDX-License-Identifier: MIT
#include "analysis/peak_finding.h"

#include <algorithm>

namespace tsc::analysis {
namespace {

// The straight line between the points j and j + 1, at x.
double between(const std::vector<double>& t, const std::vector<double>& v, std::size_t j, double x)
{
    return v[j] + (v[j + 1] - v[j]) * ((x - t[j]) / (t[j + 1] - t[j]));
}

}  // namespace

std::vector<double> smoothByTemperature(const std::vector<double>& temperatures, const std::vector<double>& values,
                                        double window, Interruption* interruption)
{
    const std::vector<double>& t = temperatures;
    const std::size_t n = t.size();
    std::vector<double> smoothed(values);
    if (n < 2 || !(window > 0))
        return smoothed;
    std::size_t first = 0;  // the segment holding the window's low end
    for (std::size_t i = 0; i < n; ++i) {
        stopIfRequestedAt(i, interruption);
        const double lo = std::max(t[i] - window / 2, t.front());
        const double hi = std::min(t[i] + window / 2, t.back());
        if (!(hi > lo))
            continue;
        while (first + 2 < n && t[first + 1] <= lo)
            ++first;
        // Relative to the centre value, so that equal values average to
        // themselves exactly.
        long double area = 0;
        for (std::size_t j = first; j + 1 < n && t[j] < hi; ++j) {
            const double a = std::max(t[j], lo);
            const double b = std::min(t[j + 1], hi);
            if (!(b > a))
                continue;
            const double va = (a == t[j] ? values[j] : between(t, values, j, a)) - values[i];
            const double vb = (b == t[j + 1] ? values[j + 1] : between(t, values, j, b)) - values[i];
            area += 0.5L * (static_cast<long double>(va) + vb) * (b - a);
        }
        smoothed[i] = static_cast<double>(values[i] + area / (hi - lo));
    }
    return smoothed;
}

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

std::vector<std::size_t> findPeaks(const std::vector<double>& values, double minHeight, Interruption* interruption)
{
    std::vector<std::size_t> peaks;
    const std::size_t n = values.size();
    if (n < 3)
        return peaks;
    const double top = *std::max_element(values.begin(), values.end());
    if (!(top > 0))
        return peaks;
    const double lowest = minHeight * top;
    for (std::size_t i = 1, runs = 0; i + 1 < n; ++runs) {
        stopIfRequestedAt(runs, interruption);
        std::size_t last = i;  // the end of a run of equal values
        while (last + 1 < n && values[last + 1] == values[i])
            ++last;
        if (last + 1 < n && values[i - 1] < values[i] && values[last + 1] < values[i]) {
            const std::size_t middle = i + (last - i) / 2;
            const double height = values[middle];
            if (height > 0 && height >= lowest && peakProminence(values, middle) >= height / 2)
                peaks.push_back(middle);
        }
        i = last + 1;
    }
    return peaks;
}

}  // namespace tsc::analysis

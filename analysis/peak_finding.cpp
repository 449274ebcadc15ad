// SPDX-License-Identifier: MIT
#include "analysis/peak_finding.h"

#include <algorithm>

namespace tsc::analysis {
namespace {

// The lowest value on one side of a point before higher terrain, and
// whether the curve's end came first.
struct Side {
    double lowest;
    bool open;
};

// A side that runs to the curve's end without meeting higher terrain cut the
// peak off where the measurement ended: the other side's valley bounds it.
// Where both do (the curve's highest point), the lower one: a top a few
// points from an end falls little before the end, and is a peak all the same.
double prominenceOf(double height, Side left, Side right)
{
    if (left.open != right.open)
        return height - (left.open ? right.lowest : left.lowest);
    if (left.open)
        return height - std::min(left.lowest, right.lowest);
    return height - std::max(left.lowest, right.lowest);
}

// Whether the curve falls from its highest point at `top` by more than
// `noise` on each side that has points: else that fall may be the noise's,
// on a curve still rising at its end.
bool fallsFromTheTop(const std::vector<double>& values, std::size_t top, double noise)
{
    const double height = values[top];
    const auto fallsTo = [&](auto first, auto last) {
        return first == last || height - *std::min_element(first, last) > noise;
    };
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(top);
    return fallsTo(values.begin(), at) && fallsTo(at + 1, values.end());
}

}  // namespace

double peakProminence(const std::vector<double>& values, std::size_t index)
{
    const double height = values[index];
    std::size_t j = index;
    while (j > 0 && values[j - 1] == height)
        --j;
    Side left{height, false};
    for (; j > 0 && values[j - 1] < height; --j)
        left.lowest = std::min(left.lowest, values[j - 1]);
    left.open = j == 0;
    Side right{height, false};
    for (j = index + 1; j < values.size() && values[j] <= height; ++j)
        right.lowest = std::min(right.lowest, values[j]);
    right.open = j == values.size();
    return prominenceOf(height, left, right);
}

std::vector<double> peakProminences(const std::vector<double>& values)
{
    const std::size_t n = values.size();
    // For each point, the lowest value from it back to the nearest higher
    // point on one side: a stack of the points not yet passed by a higher
    // one, each with the lowest value back to the point below it on the
    // stack, so that every point is pushed and popped once. Going left, an
    // equal point beyond the point's own run counts as higher, so that of
    // two equal maxima the first bounds the second.
    struct Pending {
        double value;
        double lowest;
    };
    std::vector<Pending> stack;
    const auto sideBack = [&](std::size_t at, bool passEqual) {
        const double height = values[at];
        Side side{height, false};
        while (!stack.empty() && (stack.back().value < height || (passEqual && stack.back().value == height))) {
            side.lowest = std::min(side.lowest, stack.back().lowest);
            stack.pop_back();
        }
        side.open = stack.empty();
        stack.push_back({height, side.lowest});
        return side;
    };
    std::vector<Side> left(n);
    for (std::size_t j = 0; j < n; ++j)
        left[j] = j > 0 && values[j - 1] == values[j] ? left[j - 1] : sideBack(j, false);
    stack.clear();
    std::vector<double> prominences(n);
    for (std::size_t j = n; j-- > 0;)
        prominences[j] = prominenceOf(values[j], left[j], sideBack(j, true));
    return prominences;
}

std::vector<std::size_t> findPeaks(const std::vector<double>& values, double minHeight, double prominence,
                                   const std::vector<double>& valueSd, Interruption* interruption)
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
    // The first point may be a maximum: the measurement started at its top.
    for (std::size_t i = 0, runs = 0; i + 1 < n; ++runs) {
        stopIfRequestedAt(runs, interruption);
        std::size_t last = i;  // the end of a run of equal values
        while (last + 1 < n && values[last + 1] == values[i])
            ++last;
        if (last + 1 < n && (i == 0 || values[i - 1] < values[i]) && values[last + 1] < values[i]) {
            const std::size_t middle = i + (last - i) / 2;
            const double height = values[middle];
            const double noise = valueSd.empty() ? 0 : kPeakNoiseSignificance * valueSd[middle];
            if (height > 0 && height >= lowest && prominences[middle] >= std::max(prominence * height, noise) &&
                (height < top || fallsFromTheTop(values, middle, noise)))
                peaks.push_back(middle);
        }
        i = last + 1;
    }
    return peaks;
}

}  // namespace tsc::analysis

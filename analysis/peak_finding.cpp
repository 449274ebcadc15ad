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

// The area under the straight line of segment j between lo and hi, each
// cut to the segment; 0 where nothing of it lies between them.
long double segmentArea(const std::vector<double>& t, const std::vector<double>& v, std::size_t j, double lo, double hi)
{
    const double a = std::max(t[j], lo);
    const double b = std::min(t[j + 1], hi);
    if (!(b > a))
        return 0;
    const double va = a == t[j] ? v[j] : between(t, v, j, a);
    const double vb = b == t[j + 1] ? v[j + 1] : between(t, v, j, b);
    return 0.5L * (static_cast<long double>(va) + vb) * (b - a);
}

// The sum of a quantity over a run of segments [begin, end) whose ends only
// move forward: one addition or subtraction per move, so the whole curve
// costs time linear in its points. The sum is recomputed once the moves
// since the last recomputation outnumber the segments in the run, which
// keeps its rounding that of a plain sum over the run at no more than
// twice the cost.
class SlidingSum {
public:
    template <typename Term>
    void moveTo(std::size_t begin, std::size_t end, Term term)
    {
        end = std::max(end, begin);
        for (; end_ < end; ++end_, ++moves_)
            sum_ += term(end_);
        for (; begin_ < begin; ++begin_, ++moves_)
            sum_ -= term(begin_);
        if (moves_ > end_ - begin_ + 16) {
            sum_ = 0;
            for (std::size_t j = begin_; j < end_; ++j)
                sum_ += term(j);
            moves_ = 0;
        }
    }
    long double sum() const { return sum_; }

private:
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t moves_ = 0;
    long double sum_ = 0;
};

}  // namespace

std::vector<double> smoothByTemperature(const std::vector<double>& temperatures, const std::vector<double>& values,
                                        double window, Interruption* interruption)
{
    const std::vector<double>& t = temperatures;
    const std::vector<double>& v = values;
    const std::size_t n = t.size();
    std::vector<double> smoothed(values);
    if (n < 2 || !(window > 0))
        return smoothed;
    const auto wholeArea = [&](std::size_t j) {
        return 0.5L * (static_cast<long double>(v[j]) + v[j + 1]) * (t[j + 1] - t[j]);
    };
    const auto sloped = [&](std::size_t j) { return v[j] != v[j + 1] ? 1.0L : 0.0L; };
    SlidingSum inside;      // the area of the segments wholly inside the window
    SlidingSum slopes;      // how many of the window's segments are not flat
    std::size_t first = 0;  // the segment holding the window's low end
    std::size_t last = 0;   // the last segment that starts below its high end
    for (std::size_t i = 0; i < n; ++i) {
        stopIfRequestedAt(i, interruption);
        const double lo = std::max(t[i] - window / 2, t.front());
        const double hi = std::min(t[i] + window / 2, t.back());
        if (!(hi > lo))
            continue;
        while (first + 2 < n && t[first + 1] <= lo)
            ++first;
        last = std::max(last, first);
        while (last + 2 < n && t[last + 1] < hi)
            ++last;
        slopes.moveTo(first, last + 1, sloped);
        // Equal values average to themselves exactly.
        if (slopes.sum() == 0 && v[first] == v[i])
            continue;
        inside.moveTo(first + 1, last, wholeArea);
        long double area = inside.sum() + segmentArea(t, v, first, lo, hi);
        if (last != first)
            area += segmentArea(t, v, last, lo, hi);
        smoothed[i] = static_cast<double>(area / (hi - lo));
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
    const std::vector<double> prominences = peakProminences(values);
    for (std::size_t i = 1, runs = 0; i + 1 < n; ++runs) {
        stopIfRequestedAt(runs, interruption);
        std::size_t last = i;  // the end of a run of equal values
        while (last + 1 < n && values[last + 1] == values[i])
            ++last;
        if (last + 1 < n && values[i - 1] < values[i] && values[last + 1] < values[i]) {
            const std::size_t middle = i + (last - i) / 2;
            const double height = values[middle];
            if (height > 0 && height >= lowest && prominences[middle] >= height / 2)
                peaks.push_back(middle);
        }
        i = last + 1;
    }
    return peaks;
}

}  // namespace tsc::analysis

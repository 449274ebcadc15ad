// SPDX-License-Identifier: MIT
#include "analysis/shoulder_finding.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "analysis/polynomial_fit.h"

namespace tsc::analysis {
namespace {

// Whether a maximum explains the bend at `at`: it lies within its half
// width.
bool nearAMaximum(double at, const std::vector<MaximumReach>& maxima, double separation)
{
    return std::any_of(maxima.begin(), maxima.end(), [&](const MaximumReach& maximum) {
        const double width = std::isfinite(maximum.halfWidth) ? maximum.halfWidth : separation;
        return std::abs(at - maximum.temperature) < width;
    });
}

}  // namespace

double curvatureHalfWidth(double value, double curvature)
{
    if (!(curvature < 0 && value > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return std::sqrt(2 * std::log(2.0)) * std::sqrt(-value / curvature);
}

std::vector<std::size_t> findShoulders(const std::vector<double>& temperatures, const SmoothedCurve& curve,
                                       const std::vector<MaximumReach>& maxima, double minHeight, double separation,
                                       Interruption* interruption)
{
    const std::vector<double>& t = temperatures;
    const std::vector<double>& c = curve.curvature;
    const std::size_t n = t.size();
    std::vector<std::size_t> shoulders;
    if (n == 0)
        return shoulders;
    const double lowest = minHeight * *std::max_element(curve.value.begin(), curve.value.end());
    // The lowest curvature within `separation` of each point: a deque of
    // the window's points in increasing curvature, each pushed and popped
    // once.
    std::deque<std::size_t> window;
    std::size_t end = 0;
    for (std::size_t i = 0; i < n; ++i) {
        stopIfRequestedAt(i, interruption);
        for (; end < n && t[end] <= t[i] + separation; ++end) {
            while (!window.empty() && c[window.back()] >= c[end])
                window.pop_back();
            window.push_back(end);
        }
        while (t[window.front()] < t[i] - separation)
            window.pop_front();
        // Within the window of either end the fits are one-sided: their
        // curvature bends with the cut, not with a peak.
        const bool inside = i >= kFewestWindowPoints / 2 && i + kFewestWindowPoints / 2 < n &&
                            t[i] - t.front() >= separation && t.back() - t[i] >= separation;
        const bool lowestAround = window.front() == i;
        if (inside && lowestAround && c[i] < 0 && -c[i] >= kShoulderSignificance * curve.curvatureSd[i] &&
            curve.value[i] >= lowest && curve.value[i] > 0 && !nearAMaximum(t[i], maxima, separation))
            shoulders.push_back(i);
    }
    return shoulders;
}

double shoulderTemperature(const std::vector<double>& temperatures, const SmoothedCurve& curve, std::size_t at,
                           double separation)
{
    const std::vector<double>& t = temperatures;
    const double reach = separation / 2;
    std::vector<double> x, bend;
    for (std::size_t j = at; j-- > 0 && t[j] >= t[at] - reach;) {
        x.push_back((t[j] - t[at]) / reach);
        bend.push_back(-curve.curvature[j]);
    }
    for (std::size_t j = at; j < t.size() && t[j] <= t[at] + reach; ++j) {
        x.push_back((t[j] - t[at]) / reach);
        bend.push_back(-curve.curvature[j]);
    }
    const std::optional<std::vector<double>> a = fitPolynomial(x, bend, 2);
    const std::optional<double> deepest = a ? polynomialTop(*a) : std::nullopt;
    return deepest ? t[at] + *deepest * reach : t[at];
}

}  // namespace tsc::analysis

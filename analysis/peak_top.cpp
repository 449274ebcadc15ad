// SPDX-License-Identifier: MIT
#include "analysis/peak_top.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/polynomial_fit.h"

namespace tsc::analysis {
namespace {

constexpr double kNotFound = std::numeric_limits<double>::quiet_NaN();
// ln I of a glow peak leans to one side and flattens into its tails: a
// quintic follows it from the top down to kVertexShare.
constexpr std::size_t kVertexDegree = 5;
// Above kNarrowVertexShare ln I is nearly a parabola that leans a little.
constexpr std::size_t kNarrowVertexDegree = 3;
// In half widths by the curvature: how far above kVertexShare an isolated
// peak reaches at most, and how far the fit reaches where the bump goes
// further.
constexpr double kWideReach = 3;
constexpr double kNarrowReach = 1;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The points around the top whose smoothed value reaches `share` of the
// top's and lie within `reach` kelvin of it: from `low` to `high`, and
// whether the reach cut them short.
struct Around {
    std::size_t low;
    std::size_t high;
    bool cut;
};

Around aroundTop(const PeakPoints& peak, double share, double reach)
{
    const double least = share * peak.smoothed[peak.top];
    const std::vector<double>& t = peak.temperatures;
    const double from = t[peak.top] - reach, to = t[peak.top] + reach;
    Around around{peak.top, peak.top, false};
    while (around.low > peak.first && peak.smoothed[around.low - 1] >= least && t[around.low - 1] >= from)
        --around.low;
    while (around.high < peak.last && peak.smoothed[around.high + 1] >= least && t[around.high + 1] <= to)
        ++around.high;
    around.cut = (around.low > peak.first && peak.smoothed[around.low - 1] >= least) ||
                 (around.high < peak.last && peak.smoothed[around.high + 1] >= least);
    return around;
}

// Where the smoothed curve first falls below `level` going from the vertex
// towards the span's end, interpolated linearly; from the vertex itself, so
// that the crossing never lies on the other side of Tm.
double smoothedCrossing(const PeakPoints& peak, PeakTop vertex, bool downward, double level)
{
    const std::vector<double>& t = peak.temperatures;
    const std::vector<double>& y = peak.smoothed;
    const std::size_t end = downward ? peak.first : peak.last;
    const auto beyondVertex = [&](std::size_t j) {
        return downward ? t[j] < vertex.temperature : t[j] > vertex.temperature;
    };
    PeakTop previous = vertex;
    std::size_t j = peak.top;
    // The vertex may lie some points from the smoothed top, on either side:
    // the walk starts at the first point beyond it.
    const std::size_t back = downward ? peak.last : peak.first;
    while (j != back && beyondVertex(downward ? j + 1 : j - 1))
        j = downward ? j + 1 : j - 1;
    while (!beyondVertex(j)) {
        if (j == end)
            return kNotFound;
        j = downward ? j - 1 : j + 1;
    }
    for (;;) {
        if (y[j] < level)
            return previous.temperature +
                   (level - previous.current) * (t[j] - previous.temperature) / (y[j] - previous.current);
        if (j == end)
            return kNotFound;
        previous = {t[j], y[j]};
        j = downward ? j - 1 : j + 1;
    }
}


// Whether the points `around` the top reach into a neighbour: a shoulder
// lies among them, or they end at the span's end still above the share.
bool reachesANeighbour(const PeakPoints& peak, Around around, double share)
{
    const std::vector<double>& t = peak.temperatures;
    const double least = share * peak.smoothed[peak.top];
    const bool low = around.low == peak.first && peak.first < peak.top && peak.smoothed[peak.first] >= least;
    const bool high = around.high == peak.last && peak.last > peak.top && peak.smoothed[peak.last] >= least;
    return low || high || std::any_of(peak.shoulders.begin(), peak.shoulders.end(), [&](double at) {
               return at >= t[around.low] && at <= t[around.high];
           });
}

// The quadratic fitted to the currents `around` the top, at `at`; the
// smoothed top where too few points take part.
double valueAt(const PeakPoints& peak, Around around, double at)
{
    const std::vector<double>& t = peak.temperatures;
    // At least the top's neighbours, so that a sharp top has its quadratic.
    const std::size_t low = std::min(around.low, std::max(peak.top, peak.first + 1) - 1);
    const std::size_t high = std::max(around.high, std::min(peak.top + 1, peak.last));
    const double scale = std::max(t[high] - t[low], 1e-300);
    std::vector<double> x, current;
    for (std::size_t j = low; j <= high; ++j) {
        x.push_back((t[j] - at) / scale);
        current.push_back(peak.currents[j]);
    }
    const std::optional<std::vector<double>> a = fitPolynomial(x, current, 2);
    return a ? (*a)[0] : peak.smoothed[peak.top];
}

}  // namespace

PeakTop peakTopOf(const PeakPoints& peak)
{
    const std::vector<double>& t = peak.temperatures;
    PeakTop top{t[peak.top], peak.smoothed[peak.top]};
    // Where neighbours widen the bump beyond the peak's own width, the fit
    // keeps to the part of the bump this peak makes.
    const double halfWidth = std::isfinite(peak.halfWidth) ? peak.halfWidth : kInfinity;
    Around around = aroundTop(peak, kVertexShare, kWideReach * halfWidth);
    if (around.cut)
        around = aroundTop(peak, kVertexShare, kNarrowReach * halfWidth);
    std::size_t degreeCap = kVertexDegree;
    if (reachesANeighbour(peak, around, kVertexShare)) {
        around = aroundTop(peak, kNarrowVertexShare, kWideReach * halfWidth);
        degreeCap = kNarrowVertexDegree;
    }
    const double centre = t[peak.top];
    const double scale = std::max(t[around.high] - centre, centre - t[around.low]);
    std::vector<double> x, logI;
    for (std::size_t j = around.low; j <= around.high; ++j)
        if (peak.currents[j] > 0) {
            x.push_back((t[j] - centre) / scale);
            logI.push_back(std::log(peak.currents[j]));
        }
    if (!(scale > 0) || x.size() < 4)
        return top;
    const int degree = static_cast<int>(std::min<std::size_t>(degreeCap, x.size() - 2));
    const std::optional<std::vector<double>> a = fitPolynomial(x, logI, degree);
    const std::optional<double> at = a ? polynomialTop(*a) : std::nullopt;
    if (!at)
        return top;
    top.temperature = centre + *at * scale;
    top.current = valueAt(peak, aroundTop(peak, kValueShare, kInfinity), top.temperature);
    return top;
}

double smoothedWidth(const PeakPoints& peak)
{
    const PeakTop top{peak.temperatures[peak.top], peak.smoothed[peak.top]};
    return smoothedCrossing(peak, top, false, top.current / 2) - smoothedCrossing(peak, top, true, top.current / 2);
}

double crossingOf(const PeakPoints& peak, PeakTop vertex, bool downward, double level)
{
    const double rough = smoothedCrossing(peak, vertex, downward, level);
    if (!std::isfinite(rough))
        return rough;
    // The points within half the way from Tm: the flank is nearly straight
    // there, so a quadratic follows it well.
    const std::vector<double>& t = peak.temperatures;
    const double reach = std::abs(rough - vertex.temperature) / 2;
    const auto from = std::lower_bound(t.begin() + static_cast<std::ptrdiff_t>(peak.first),
                                       t.begin() + static_cast<std::ptrdiff_t>(peak.last) + 1, rough - reach);
    std::vector<double> x, current;
    for (auto at = from; at != t.begin() + static_cast<std::ptrdiff_t>(peak.last) + 1 && *at <= rough + reach; ++at) {
        x.push_back((*at - rough) / reach);
        current.push_back(peak.currents[static_cast<std::size_t>(at - t.begin())]);
    }
    const std::optional<std::vector<double>> a = fitPolynomial(x, current, 2);
    if (!a)
        return rough;
    // a0 + a1 x + a2 x^2 = level, the root nearest the rough crossing.
    const double c = (*a)[0] - level, b = (*a)[1], q = (*a)[2];
    std::optional<double> root;
    if (std::abs(q) * 4 < std::abs(b) * 1e-12 || q == 0) {
        if (b != 0)
            root = -c / b;
    } else if (const double discriminant = b * b - 4 * q * c; discriminant >= 0) {
        // The root of smaller size, without cancellation.
        const double big = -(b + std::copysign(std::sqrt(discriminant), b)) / 2;
        root = big != 0 ? c / big : 0.0;
    }
    if (!root || !(std::abs(*root) <= 1))
        return rough;
    const double refined = rough + *root * reach;
    return (downward ? refined < vertex.temperature : refined > vertex.temperature) ? refined : rough;
}

}  // namespace tsc::analysis

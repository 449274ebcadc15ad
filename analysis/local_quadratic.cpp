// SPDX-License-Identifier: MIT
#include "analysis/local_quadratic.h"

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tsc::analysis {
namespace {

// A sum with Neumaier's compensation: what the additions round away is kept
// apart and added back when read, so that values far from 0 (a current on
// a large offset) keep the digits their local fits need.
class CompensatedSum {
public:
    void add(double term)
    {
        const double next = sum_ + term;
        compensation_ += std::abs(sum_) >= std::abs(term) ? (sum_ - next) + term : (term - next) + sum_;
        sum_ = next;
    }
    double value() const { return sum_ + compensation_; }

private:
    double sum_ = 0;
    double compensation_ = 0;
};

// The sums of x^k (k = 0 ... 4), x^k y (k = 0 ... 2) and y^2 over the
// window's points, with x = t - reference. The reference is a recent point,
// so that the powers stay of the window's size; the sums are built afresh
// around the current point once it has moved kRebuildWindows windows from
// the reference, which costs as many additions as the window holds that
// often: linear in the points in all, and no rounding of a value that has
// left the window outlives the next rebuilding.
class WindowSums {
public:
    WindowSums(const std::vector<double>& t, const std::vector<double>& y) : t_(t), y_(y) {}

    void add(std::size_t j, double sign)
    {
        const double x = t_[j] - reference_;
        const double v = y_[j];
        const double x2 = x * x;
        const std::array<double, 8> terms{1, x, x2, x2 * x, x2 * x2, v, x * v, x2 * v};
        for (std::size_t k = 0; k < terms.size(); ++k)
            sums_[k].add(sign * terms[k]);
        squares_.add(sign * v * v);
    }

    void rebuild(std::size_t begin, std::size_t end, double reference)
    {
        sums_ = {};
        squares_ = {};
        reference_ = reference;
        for (std::size_t j = begin; j < end; ++j)
            add(j, 1);
    }

    double reference() const { return reference_; }
    // sum x^k for k 0 ... 4, then sum x^k y for k 0 ... 2.
    double sum(std::size_t k) const { return sums_[k].value(); }
    double squares() const { return squares_.value(); }

private:
    const std::vector<double>& t_;
    const std::vector<double>& y_;
    double reference_ = 0;
    std::array<CompensatedSum, 8> sums_{};
    CompensatedSum squares_;
};

// Near enough for the shift of the sums to the current point (powers of
// up to 2 over half a window, at most 16) to keep all but a digit of
// theirs; the rebuilding costs two additions per point.
constexpr double kRebuildWindows = 0.5;

struct LocalFit {
    double value;
    double slope;
    double curvature;
    double residualVariance;  // NaN without a degree of freedom
    double curvatureScale;    // curvature's sd per unit of the residuals' sd
    double valueScale;        // the value's sd per unit of the residuals' sd
};

// The quadratic about t[i] from the sums about their reference, in
// u = (t - t[i]) / half: the binomial shift of each power sum, then the
// normal equations, which are well scaled in u.
LocalFit fitAt(const WindowSums& sums, double at, double half, std::size_t count)
{
    const double d = (at - sums.reference()) / half;
    std::array<double, 5> scaled{};        // sum (x / half)^k
    std::array<double, 3> scaledMoment{};  // sum (x / half)^k y
    std::array<double, 5> shift{};         // (-d)^k
    double inverse = 1;
    shift[0] = 1;
    for (std::size_t k = 0; k < 5; ++k) {
        scaled[k] = sums.sum(k) * inverse;
        if (k < 3)
            scaledMoment[k] = sums.sum(5 + k) * inverse;
        if (k > 0)
            shift[k] = shift[k - 1] * -d;
        inverse /= half;
    }
    // (s - d)^k = sum over j of C(k, j) s^j (-d)^(k - j)
    static constexpr std::array<std::array<double, 5>, 5> kBinomial{
        {{1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}}};
    std::array<double, 5> power{};   // sum u^k
    std::array<double, 3> moment{};  // sum u^k y
    for (std::size_t k = 0; k < 5; ++k)
        for (std::size_t j = 0; j <= k; ++j) {
            power[k] += kBinomial[k][j] * scaled[j] * shift[k - j];
            if (k < 3)
                moment[k] += kBinomial[k][j] * scaledMoment[j] * shift[k - j];
        }
    Eigen::Matrix3d normal;
    normal << power[0], power[1], power[2], power[1], power[2], power[3], power[2], power[3], power[4];
    const Eigen::Vector3d right(moment[0], moment[1], moment[2]);
    const Eigen::Matrix3d covariance = normal.inverse();
    const Eigen::Vector3d a = covariance * right;
    const double halfSquared = half * half;
    LocalFit fit{a[0],
                 a[1] / half,
                 2 * a[2] / halfSquared,
                 std::numeric_limits<double>::quiet_NaN(),
                 2 * std::sqrt(std::max(covariance(2, 2), 0.0)) / halfSquared,
                 std::sqrt(std::max(covariance(0, 0), 0.0))};
    if (count > 3)
        fit.residualVariance = std::max(sums.squares() - a.dot(right), 0.0) / static_cast<double>(count - 3);
    return fit;
}

// The points of each point's window: those within `half` of it, and at
// least its kFewestWindowPoints nearest (all where the curve has fewer).
// Both bounds only move up from one point to the next, so that the sums
// add and take away each point once.
struct WindowBounds {
    std::size_t begin;
    std::size_t end;
};

std::vector<WindowBounds> windowBounds(const std::vector<double>& t, double half)
{
    const std::size_t n = t.size();
    const std::size_t fewest = std::min(kFewestWindowPoints, n);
    std::vector<WindowBounds> bounds(n);
    std::size_t begin = 0, end = 0, nearest = 0;  // nearest: the first of the nearest points
    for (std::size_t i = 0; i < n; ++i) {
        for (; end < n && t[end] <= t[i] + half; ++end) {
        }
        for (; t[begin] < t[i] - half; ++begin) {
        }
        for (; nearest + fewest < n && t[nearest + fewest] - t[i] < t[i] - t[nearest]; ++nearest) {
        }
        bounds[i] = {std::min(begin, nearest), std::max(end, nearest + fewest)};
    }
    return bounds;
}

// The residuals' variance of one fit has few degrees of freedom: its mean
// over the window is steadier, and still follows noise that grows with the
// current. It turns the scales of the curvature's and the value's sd into
// the sds themselves.
void poolResidualVariance(const std::vector<WindowBounds>& bounds, const std::vector<double>& variance,
                          SmoothedCurve& curve, Interruption* interruption)
{
    const std::size_t n = variance.size();
    const double infinity = std::numeric_limits<double>::infinity();
    double pooled = 0;
    std::size_t pooledCount = 0, moves = 0;
    std::size_t begin = 0, end = 0;
    for (std::size_t i = 0; i < n; ++i) {
        stopIfRequestedAt(i, interruption);
        for (; end < bounds[i].end; ++end, ++moves)
            if (std::isfinite(variance[end])) {
                pooled += variance[end];
                ++pooledCount;
            }
        for (; begin < bounds[i].begin; ++begin, ++moves)
            if (std::isfinite(variance[begin])) {
                pooled -= variance[begin];
                --pooledCount;
            }
        // Afresh once the moves outnumber the window's points, as the sums.
        if (moves > end - begin + 16) {
            pooled = 0;
            for (std::size_t j = begin; j < end; ++j)
                if (std::isfinite(variance[j]))
                    pooled += variance[j];
            moves = 0;
        }
        if (std::isfinite(curve.curvatureSd[i]) && pooledCount > 0 && std::isfinite(variance[i])) {
            const double sd = std::sqrt(std::max(pooled, 0.0) / static_cast<double>(pooledCount));
            curve.curvatureSd[i] *= sd;
            curve.valueSd[i] *= sd;
        } else {
            curve.curvatureSd[i] = curve.valueSd[i] = infinity;
        }
    }
}

}  // namespace

SmoothedCurve smoothByLocalQuadratic(const std::vector<double>& temperatures, const std::vector<double>& values,
                                     double window, Interruption* interruption)
{
    const std::vector<double>& t = temperatures;
    const std::size_t n = t.size();
    const double infinity = std::numeric_limits<double>::infinity();
    SmoothedCurve curve{values, std::vector<double>(n, 0.0), std::vector<double>(n, 0.0),
                        std::vector<double>(n, infinity), std::vector<double>(n, infinity)};
    const std::vector<WindowBounds> bounds = windowBounds(t, window / 2);
    std::vector<double> variance(n, std::numeric_limits<double>::quiet_NaN());
    WindowSums sums(t, values);
    std::size_t begin = 0, end = 0;  // the window's points
    bool built = false;
    for (std::size_t i = 0; i < n; ++i) {
        stopIfRequestedAt(i, interruption);
        for (; end < bounds[i].end; ++end)
            sums.add(end, 1);
        for (; begin < bounds[i].begin; ++begin)
            sums.add(begin, -1);
        // The scale of the powers: the window's reach from the point, at
        // least half the window asked for.
        const double half = std::max({window / 2, t[end - 1] - t[i], t[i] - t[begin]});
        if (!built || std::abs(t[i] - sums.reference()) > kRebuildWindows * 2 * half) {
            sums.rebuild(begin, end, t[i]);
            built = true;
        }
        const std::size_t count = end - begin;
        if (count < 3)
            continue;
        const LocalFit fit = fitAt(sums, t[i], half, count);
        curve.value[i] = fit.value;
        curve.slope[i] = fit.slope;
        curve.curvature[i] = fit.curvature;
        curve.curvatureSd[i] = fit.curvatureScale;
        curve.valueSd[i] = fit.valueScale;
        variance[i] = fit.residualVariance;
    }
    poolResidualVariance(bounds, variance, curve, interruption);
    return curve;
}

}  // namespace tsc::analysis

// SPDX-License-Identifier: MIT
// The local quadratics against a quadratic they must give back exactly,
// against a plain least-squares fit at every point of random uneven grids,
// and their curvature's standard deviation against the scatter it
// describes, the value's too.

#include "analysis/local_quadratic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace tsc::analysis {
namespace {

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

std::vector<double> unevenGrid(std::size_t points, double from, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> step(0.05, 1.5);
    std::vector<double> t{from};
    while (t.size() < points)
        t.push_back(t.back() + step(random));
    return t;
}

TEST(LocalQuadratic, GivesBackAQuadraticWithItsDerivativesOnAnUnevenGrid)
{
    // y = 3 - 0.2 (t - 350) + 0.004 (t - 350)^2: every window's fit is the
    // curve itself, the ends' one-sided windows too.
    const std::vector<double> t = unevenGrid(400, 300, 3);
    std::vector<double> y;
    for (const double at : t)
        y.push_back(3 - 0.2 * (at - 350) + 0.004 * (at - 350) * (at - 350));
    const SmoothedCurve smoothed = smoothByLocalQuadratic(t, y, 7);
    for (std::size_t i = 0; i < t.size(); ++i) {
        SCOPED_TRACE(t[i]);
        const double x = t[i] - 350;
        EXPECT_NEAR(smoothed.value[i], y[i], 1e-12 * std::max(1.0, std::abs(y[i])));
        EXPECT_NEAR(smoothed.slope[i], -0.2 + 0.008 * x, 1e-11);
        EXPECT_NEAR(smoothed.curvature[i], 0.008, 1e-11);
        // Zero but for the rounding of the residuals' sum of squares;
        // infinite where three points leave the residuals nothing to say.
        EXPECT_TRUE(smoothed.curvatureSd[i] < 1e-2 * 0.008 || std::isinf(smoothed.curvatureSd[i]))
            << smoothed.curvatureSd[i];
    }
}

// The distance from t[i] of the fifth point nearest it, counted afresh.
double fifthNearest(const std::vector<double>& t, std::size_t i)
{
    std::vector<double> distances;
    for (std::size_t j = (i > 10 ? i - 10 : 0); j < std::min(t.size(), i + 10); ++j)
        distances.push_back(std::abs(t[j] - t[i]));
    std::sort(distances.begin(), distances.end());
    return distances[std::min<std::size_t>(4, distances.size() - 1)];
}

// The least-squares quadratic at t[i] through the points of its window
// (within half the window, or among the five nearest), solved directly from its normal equations in extended precision
// about t[i] by Gaussian elimination.
struct Direct {
    double value, slope, curvature;
};

Direct directFit(const std::vector<double>& t, const std::vector<double>& y, std::size_t i, double window)
{
    long double m[3][4] = {};
    const double reach = std::max(window / 2, fifthNearest(t, i));
    for (std::size_t j = 0; j < t.size(); ++j) {
        if (std::abs(t[j] - t[i]) > reach)
            continue;
        const long double x = static_cast<long double>(t[j]) - t[i];
        const long double row[3] = {1, x, x * x};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] += row[r] * row[c];
            m[r][3] += row[r] * y[j];
        }
    }
    for (int p = 0; p < 3; ++p)
        for (int r = p + 1; r < 3; ++r) {
            const long double f = m[r][p] / m[p][p];
            for (int c = p; c < 4; ++c)
                m[r][c] -= f * m[p][c];
        }
    long double a[3];
    for (int r = 2; r >= 0; --r) {
        long double sum = m[r][3];
        for (int c = r + 1; c < 3; ++c)
            sum -= m[r][c] * a[c];
        a[r] = sum / m[r][r];
    }
    return {static_cast<double>(a[0]), static_cast<double>(a[1]), static_cast<double>(2 * a[2])};
}

struct GridCase {
    const char* name;
    std::size_t points;
    double window;  // K
    double gap;     // the share of steps 20 times the usual
    double offset;  // added to every value
};

class LocalQuadraticAgainstDirectFit : public ::testing::TestWithParam<GridCase> {};

TEST_P(LocalQuadraticAgainstDirectFit, AgreesToRounding)
{
    const GridCase& c = GetParam();
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> t{250}, v;
    while (t.size() < c.points)
        t.push_back(t.back() + (unit(random) < c.gap ? 20 : 1) * (0.01 + unit(random)) * 0.1);
    for (const double at : t)
        v.push_back(c.offset + std::sin(at / 3) + unit(random) - 0.5);
    const SmoothedCurve fast = smoothByLocalQuadratic(t, v, c.window);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t.size() < 3) {
            ASSERT_EQ(fast.value[i], v[i]) << "at point " << i;
            continue;
        }
        const Direct slow = directFit(t, v, i, c.window);
        const double scale = std::abs(c.offset) + 1;
        ASSERT_NEAR(fast.value[i], slow.value, 1e-10 * scale) << "at point " << i << ", " << t[i] << " K";
        ASSERT_NEAR(fast.slope[i], slow.slope, 1e-9 * scale / c.window) << "at point " << i;
        ASSERT_NEAR(fast.curvature[i], slow.curvature, 1e-8 * scale / (c.window * c.window)) << "at point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    RandomGrids, LocalQuadraticAgainstDirectFit,
    ::testing::Values(GridCase{"Even", 3000, 2, 0, 0}, GridCase{"GapsWiderThanTheWindow", 3000, 0.5, 0.1, 0},
                      GridCase{"WideWindow", 3000, 12, 0.05, 0}, GridCase{"WindowWiderThanTheCurve", 300, 100, 0.05, 0},
                      GridCase{"FarFromZero", 3000, 3, 0.05, 1e6}, GridCase{"FewPoints", 2, 1, 0, 0}),
    caseName<GridCase>);

TEST(LocalQuadratic, LargeValuesLeaveNoTraceOnLaterSmallOnes)
{
    // Running sums that add and take away values of 1e9 would keep their
    // rounding errors in the small values after them.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> t, v;
    for (int i = 0; i < 20000; ++i) {
        t.push_back(300 + 0.01 * i + 0.004 * unit(random));
        v.push_back((i < 10000 ? 1e9 : 1e-3) * (1 + unit(random)));
    }
    const SmoothedCurve fast = smoothByLocalQuadratic(t, v, 5);
    for (std::size_t i = 11000; i + 1000 < t.size(); i += 7)
        ASSERT_NEAR(fast.value[i], directFit(t, v, i, 5).value, 1e-3 * 1e-10) << "at " << t[i] << " K";
}

TEST(LocalQuadratic, CurvatureDeviationDescribesItsScatter)
{
    // White noise of 1 around a quadratic: the curvature's scatter over
    // many seeds against the deviation the residuals give, at one point in
    // the middle and one at the end.
    const std::vector<double> t = unevenGrid(200, 300, 9);
    std::normal_distribution<double> noise;
    const std::size_t middle = 100, end = t.size() - 1;
    double sumMiddle = 0, sumEnd = 0, sdMiddle = 0, sdEnd = 0, sumValue = 0, sdValue = 0;
    const int seeds = 2000;
    for (int seed = 0; seed < seeds; ++seed) {
        std::mt19937_64 random(static_cast<unsigned>(seed));
        std::vector<double> y;
        for (const double at : t)
            y.push_back(0.01 * (at - 350) * (at - 350) + noise(random));
        const SmoothedCurve s = smoothByLocalQuadratic(t, y, 20);
        sumMiddle += (s.curvature[middle] - 0.02) * (s.curvature[middle] - 0.02);
        sumEnd += (s.curvature[end] - 0.02) * (s.curvature[end] - 0.02);
        sdMiddle += s.curvatureSd[middle];
        sdEnd += s.curvatureSd[end];
        const double x = t[middle] - 350;
        sumValue += (s.value[middle] - 0.01 * x * x) * (s.value[middle] - 0.01 * x * x);
        sdValue += s.valueSd[middle];
    }
    EXPECT_NEAR(sdMiddle / seeds, std::sqrt(sumMiddle / seeds), 0.08 * std::sqrt(sumMiddle / seeds));
    EXPECT_NEAR(sdEnd / seeds, std::sqrt(sumEnd / seeds), 0.08 * std::sqrt(sumEnd / seeds));
    EXPECT_NEAR(sdValue / seeds, std::sqrt(sumValue / seeds), 0.08 * std::sqrt(sumValue / seeds));
}

TEST(LocalQuadratic, AWindowHoldsTheFiveNearestPoints)
{
    // A window of 2.5 K holds three points on the 1 K grid, one on the
    // 5 K one: both widen to the five nearest, so that the noise of single
    // points averages out. The ends' windows are the first and last five.
    const std::vector<double> t{1, 2, 3, 4, 5, 6, 7, 12, 17, 22, 27, 32};
    const std::vector<double> y{1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1};
    const SmoothedCurve s = smoothByLocalQuadratic(t, y, 2.5);
    for (const std::size_t i : {0, 3, 9, 11}) {
        SCOPED_TRACE(i);
        const Direct five = directFit(t, y, i, 0);
        EXPECT_NEAR(s.value[i], five.value, 1e-12);
        EXPECT_NEAR(s.curvature[i], five.curvature, 1e-12);
        EXPECT_LT(std::abs(s.value[i]), 0.8);  // not the point's own 1
    }
}

TEST(LocalQuadratic, FewerThanThreePointsKeepTheirValues)
{
    const std::vector<double> t{1, 2};
    const std::vector<double> y{1, 4};
    const SmoothedCurve s = smoothByLocalQuadratic(t, y, 2.5);
    for (const std::size_t i : {0, 1}) {
        EXPECT_EQ(s.value[i], y[i]);
        EXPECT_EQ(s.slope[i], 0);
        EXPECT_EQ(s.curvature[i], 0);
        EXPECT_TRUE(std::isinf(s.curvatureSd[i]));
        EXPECT_TRUE(std::isinf(s.valueSd[i]));
    }
}

}  // namespace
}  // namespace tsc::analysis

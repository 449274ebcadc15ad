// SPDX-License-Identifier: MIT
// The least-squares line against the normal equations solved exactly in
// integers: points with integer coordinates far from the origin, where sums
// about zero would lose the slope.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "analysis/line_fit.h"

namespace tsc::analysis {
namespace {

struct Exact {
    long double slope;
    long double intercept;
    long double residualSumOfSquares;
    long double sxx;
};

// n Sxy = n sum(xy) - sum(x) sum(y), and likewise for Sxx and Syy, in 128-bit
// integers; only the final quotients are rounded.
Exact exactFit(const std::vector<std::int64_t>& x, const std::vector<std::int64_t>& y)
{
    __int128 n = static_cast<__int128>(x.size()), sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += static_cast<__int128>(x[i]) * x[i];
        sxy += static_cast<__int128>(x[i]) * y[i];
        syy += static_cast<__int128>(y[i]) * y[i];
    }
    const __int128 nSxx = n * sxx - sx * sx, nSxy = n * sxy - sx * sy, nSyy = n * syy - sy * sy;
    // intercept = (sum(y) Sxx - sum(x) Sxy) / (n Sxx), all times n
    const __int128 nInterceptTimesNSxx = sy * nSxx - sx * nSxy;
    // RSS = Syy - Sxy^2 / Sxx = (nSyy nSxx - nSxy^2) / (n nSxx)
    const __int128 rssTimesNNSxx = nSyy * nSxx - nSxy * nSxy;
    const auto ld = [](__int128 v) { return static_cast<long double>(v); };
    return {ld(nSxy) / ld(nSxx), ld(nInterceptTimesNSxx) / ld(n * nSxx), ld(rssTimesNNSxx) / ld(n * nSxx),
            ld(nSxx) / ld(n)};
}

std::vector<long double> extended(const std::vector<std::int64_t>& v) { return {v.begin(), v.end()}; }

TEST(LineFit, AgreesWithTheExactNormalEquations)
{
    const struct {
        const char* what;
        std::vector<std::int64_t> x, y;
    } cases[] = {
        {"on a line", {300, 301, 302, 303, 304}, {-7, -4, -1, 2, 5}},
        {"scattered", {300, 302, 303, 307, 311, 312}, {10, 13, 11, 20, 19, 26}},
        {"far from the origin", {3000000001, 3000000002, 3000000004, 3000000007}, {5, 3, 4, -2}},
        {"two points", {250, 260}, {1, 0}},
        {"unordered, falling", {410, 395, 402, 388, 399}, {-3, 9, 1, 17, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto x = extended(c.x), y = extended(c.y);
        const Exact exact = exactFit(c.x, c.y);
        const LineFit line = fitLine(x, y);
        // In extended precision throughout, so EXPECT_NEAR (double) would not do.
        EXPECT_LE(std::fabs(line.slope - exact.slope), 1e-15L * std::fabs(exact.slope) + 1e-18L);
        EXPECT_LE(std::fabs(line.sxx - exact.sxx), 1e-15L * exact.sxx);
        // The intercept lies far from the points, where the line extrapolates.
        const long double interceptTolerance = 1e-12L * (std::fabs(exact.intercept) + 1);
        EXPECT_LE(std::fabs(line.intercept() - exact.intercept), interceptTolerance);
        EXPECT_LE(std::fabs(line.valueAt(0) - exact.intercept), interceptTolerance);
        EXPECT_LE(std::fabs(residualSumOfSquares(line, x, y) - exact.residualSumOfSquares),
                  1e-12L * (exact.residualSumOfSquares + 1));
    }
}

TEST(LineFit, RefusesUnpairedPoints)
{
    const std::vector<long double> x{1, 2, 3}, y{1, 2};
    EXPECT_THROW(fitLine(x, y), std::invalid_argument);
}

}  // namespace
}  // namespace tsc::analysis

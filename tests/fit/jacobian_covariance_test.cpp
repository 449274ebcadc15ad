// SPDX-License-Identifier: MIT
// The deviations from the Jacobian: a straight line's, whose covariance
// has a closed form; null spaces named by their owners; and the fit's
// deviations against the scatter of its results over noisy replicas.

#include "fit/jacobian_covariance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fit/glow_fit.h"
#include "tests/fit/fit_reference.h"

namespace tsc::fit {
namespace {

using analysis::MeasuredCurve;
using namespace testing_reference;

// y = a + b x at x = 1..n: var(b) = s2 / Sxx, var(a) = s2 (1/n + mean^2 / Sxx),
// cov(a, b) = -s2 mean / Sxx.
TEST(JacobianCovariance, StraightLineHasItsClosedForm)
{
    const std::size_t n = 7;
    const double variance = 0.25;
    DenseJacobian jacobian{n, 2, {}, {-1, -1}};
    double mean = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        jacobian.values.push_back(1);
        jacobian.values.push_back(1e3 * static_cast<double>(i));  // a column of another scale
        mean += static_cast<double>(i) / n;
    }
    double sxx = 0;
    for (std::size_t i = 1; i <= n; ++i)
        sxx += (static_cast<double>(i) - mean) * (static_cast<double>(i) - mean);
    const JacobianCovariance result = jacobianCovariance(jacobian, variance);
    ASSERT_TRUE(result.known);
    EXPECT_NEAR(result.matrix[0], variance * (1.0 / n + mean * mean / sxx), 1e-12);
    EXPECT_NEAR(result.matrix[3], variance / sxx / 1e6, 1e-18);
    EXPECT_NEAR(result.matrix[1], -variance * mean / sxx / 1e3, 1e-15);
    EXPECT_EQ(result.matrix[1], result.matrix[2]);
}

TEST(JacobianCovariance, NamesTheOwnersOfItsNullSpace)
{
    struct Case {
        const char* what;
        std::vector<double> columns;  // column-major, 4 rows
        std::vector<int> owners;
        std::vector<int> undetermined;
        bool others;
    };
    const Case cases[] = {
        {"parallel columns of peaks 0 and 2", {1, 2, 3, 5, 0, 1, 0, 1, 2, 4, 6, 10}, {0, 1, 2}, {0, 2}, false},
        {"a zero column of peak 1", {1, 2, 3, 5, 0, 0, 0, 0}, {0, 1}, {1}, false},
        {"a background alike a peak", {1, 1, 1, 1, 0, 1, 4, 9, -3, -3, -3, -3}, {0, 1, -1}, {0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DenseJacobian jacobian{4, c.owners.size(), std::vector<double>(c.columns.size()), c.owners};
        for (std::size_t j = 0; j < c.owners.size(); ++j)
            for (std::size_t i = 0; i < 4; ++i)
                jacobian.values[i * c.owners.size() + j] = c.columns[j * 4 + i];
        const JacobianCovariance result = jacobianCovariance(jacobian, 1);
        EXPECT_FALSE(result.known);
        EXPECT_TRUE(result.matrix.empty());
        EXPECT_EQ(result.undeterminedPeaks, c.undetermined);
        EXPECT_EQ(result.othersUndetermined, c.others);
    }
}

// Over seeded replicas of two overlapping peaks with noise of one size at
// every point (what unweighted least squares assumes), the fitted energies
// scatter as much as the deviations the fit reports.
TEST(JacobianCovariance, DeviationsMatchTheScatterOfReplicas)
{
    Noise unused(1);
    const MeasuredCurve clean = syntheticCurve(kTwoPeaks, 0.1, unused, 0);
    double largest = 0;
    for (const double current : clean.currents)
        largest = std::max(largest, current);
    Noise noise(20270103);
    constexpr int kReplicas = 200;
    std::vector<std::vector<double>> energies(2);
    std::vector<double> reported(2, 0.0);
    for (int r = 0; r < kReplicas; ++r) {
        MeasuredCurve curve = clean;
        for (double& current : curve.currents)
            current += 0.01 * largest * noise.next();
        const RatedCurve curves[] = {{&curve, 0.1}};
        FitOptions options;
        for (const TruePeak& peak : kTwoPeaks)
            options.start.push_back(trueValues(peak));
        const FitResult result = fitGlowCurves(curves, options);
        ASSERT_TRUE(result.converged) << result.reason;
        for (std::size_t k = 0; k < 2; ++k) {
            energies[k].push_back(result.peaks[k].value.energy);
            reported[k] += result.peaks[k].sd.energy / kReplicas;
        }
    }
    for (std::size_t k = 0; k < 2; ++k) {
        double mean = 0;
        for (const double e : energies[k])
            mean += e / kReplicas;
        double square = 0;
        for (const double e : energies[k])
            square += (e - mean) * (e - mean);
        const double scatter = std::sqrt(square / (kReplicas - 1));
        EXPECT_NEAR(scatter / reported[k], 1, 0.15)
            << "peak " << k + 1 << ": scatter " << scatter << ", reported " << reported[k];
    }
}

}  // namespace
}  // namespace tsc::fit

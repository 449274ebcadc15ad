// SPDX-License-Identifier: MIT
// The statistics a fit reports besides its values: the free parameters'
// named covariance and its correlation (a straight line's closed form, and
// a fit's own deviations), R^2 and Akaike's criterion.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fit/coefficient_of_determination.h"
#include "fit/free_covariance.h"
#include "fit/jacobian_covariance.h"
#include "fit/peak_count_choice.h"
#include "tests/fit/fit_reference.h"

namespace tsc::fit {
namespace {

using analysis::MeasuredCurve;
using namespace testing_reference;

// y = a + b x at x = 1..7 put where a first-order peak's log10(nu) and
// log10(n0) are, E held: corr(a, b) = -mean / sqrt(Sxx/n + mean^2) =
// -4 / sqrt(20).
TEST(FreeCovariance, StraightLineCorrelationHasItsClosedForm)
{
    DenseJacobian jacobian{7, 2, {}, {0, 0}};
    for (int x = 1; x <= 7; ++x)
        jacobian.values.insert(jacobian.values.end(), {1.0, static_cast<double>(x)});
    const JacobianCovariance line = jacobianCovariance(jacobian, 0.25);
    ASSERT_TRUE(line.known);
    FitResult result;
    result.peaks.resize(1);
    result.covariance.assign(9, 0.0);
    for (std::size_t a = 0; a < 2; ++a)
        for (std::size_t b = 0; b < 2; ++b)
            result.covariance[(a + 1) * 3 + b + 1] = line.matrix[a * 2 + b];
    FitOptions options;
    options.fixed = {{0, Parameter::Energy, 0.8}};
    const FreeCovariance free = freeCovarianceOf(result, options);
    EXPECT_EQ(free.names, (std::vector<std::string>{"log10_nu_1", "log10_n0_1"}));
    ASSERT_EQ(free.correlation.size(), 4U);
    EXPECT_NEAR(free.correlation[1], -4 / std::sqrt(20.0), 1e-12);
    EXPECT_EQ(free.correlation[1], free.correlation[2]);
    EXPECT_EQ(free.correlation[0], 1);
    EXPECT_EQ(free.covariance[0], line.matrix[0]);
}

// A fit's: symmetric, a unit diagonal, its variances the deviations it
// prints, the held coordinate left out; NaN throughout where not known.
TEST(FreeCovariance, FitsCorrelationIsItsCovarianceNormalised)
{
    Noise noise(5);
    const MeasuredCurve curve = syntheticCurve(kTwoPeaks, 0.1, noise);
    const RatedCurve curves[] = {{&curve, 0.1}};
    FitOptions options;
    for (const TruePeak& peak : kTwoPeaks)
        options.start.push_back(roughStart(peak, 0.05, 0.5, 1.5));
    options.fixed = {{1, Parameter::Filled, 3.0123e12}};
    FitResult result = fitGlowCurves(curves, options);
    ASSERT_TRUE(result.deviationsKnown);
    const FreeCovariance free = freeCovarianceOf(result, options);
    EXPECT_EQ(free.names, (std::vector<std::string>{"E_1", "log10_nu_1", "log10_n0_1", "E_2", "log10_nu_2"}));
    const std::size_t n = free.names.size();
    ASSERT_EQ(free.correlation.size(), n * n);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_DOUBLE_EQ(free.correlation[i * n + i], 1);
        for (std::size_t j = 0; j < n; ++j) {
            EXPECT_EQ(free.correlation[i * n + j], free.correlation[j * n + i]);
            EXPECT_LE(std::abs(free.correlation[i * n + j]), 1 + 1e-12);
        }
    }
    const std::size_t sdRows[] = {0, 1, 3, 4};
    const double sds[] = {result.peaks[0].sd.energy, result.peaks[0].sd.log10Frequency, result.peaks[1].sd.energy,
                          result.peaks[1].sd.log10Frequency};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(std::sqrt(free.covariance[sdRows[k] * (n + 1)]), sds[k]);
    EXPECT_GT(free.correlation[1], 0.9);  // E and log10(nu) trade off along the peak's position

    result.covariance.assign(result.covariance.size(), std::nan(""));
    for (const double value : freeCovarianceOf(result, options).correlation)
        EXPECT_TRUE(std::isnan(value));
}

TEST(FreeCovariance, NamesTheOrdersOwnParameter)
{
    const std::vector<std::pair<kinetics::Order, std::string>> cases = {
        {kinetics::Order::General, "b_2"}, {kinetics::Order::Mixed, "alpha_2"}, {kinetics::Order::Otor, "R_2"}};
    for (const auto& [order, name] : cases) {
        FitResult result;
        result.peaks.resize(2);
        result.covariance.assign(64, 0.0);
        FitOptions options;
        options.order = order;
        options.fixed = {{0, Parameter::OrderParameter, 1}};
        const FreeCovariance free = freeCovarianceOf(result, options);
        EXPECT_EQ(free.names, (std::vector<std::string>{"E_1", "log10_nu_1", "log10_n0_1", "E_2", "log10_nu_2",
                                                        "log10_n0_2", name}));
    }
    FitResult wrong;
    wrong.peaks.resize(2);
    wrong.covariance.assign(36, 0.0);
    FitOptions general;
    general.order = kinetics::Order::General;
    EXPECT_THROW(freeCovarianceOf(wrong, general), std::invalid_argument);
}

// R^2 by hand: y = 0, 2, 4 against f = 1, 2, 3 is 1 - 2/8; the weighted
// mean of 0 and 3 with weights 1 and 2 is 2.
TEST(CoefficientOfDetermination, PerfectIsOneTheMeanIsZero)
{
    const std::vector<double> ones(3, 1.0);
    const std::vector<double> y = {0, 2, 4};
    const std::vector<double> near = {1, 2, 3};
    const std::vector<double> mean(3, 2.0);
    const std::vector<double> yWeighted = {0, 3};
    const std::vector<double> meanWeighted(2, 2.0);
    const std::vector<double> sigmaWeighted = {1, std::sqrt(0.5)};
    const std::vector<double> level(3, 5.0);
    struct Case {
        const char* name;
        std::vector<WeightedCurve> curves;
        double r2;
    };
    const std::vector<Case> cases = {
        {"perfect", {{y, y, ones}}, 1},
        {"the mean", {{y, mean, ones}}, 0},
        {"by hand", {{y, near, ones}}, 0.75},
        {"the weighted mean", {{yWeighted, meanWeighted, sigmaWeighted}}, 0},
        {"each curve's own mean", {{y, mean, ones}, {level, level, ones}}, 0},
        {"two curves, one perfect", {{y, near, ones}, {y, y, ones}}, 1 - 2.0 / 16},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(coefficientOfDetermination(c.curves), c.r2, 1e-15) << c.name;
    const WeightedCurve flat[] = {{level, level, ones}};
    EXPECT_TRUE(std::isnan(coefficientOfDetermination(flat)));
    const WeightedCurve uneven[] = {{y, meanWeighted, ones}};
    EXPECT_THROW(coefficientOfDetermination(uneven), std::invalid_argument);
}

// 10 points with RSS 10 and 20 with RSS 20: ln 1 = 0, so AIC is 2k and the
// BIC k ln 30; chi^2 + 2k where sigma is trusted.
TEST(InformationCriteria, AkaikeAsTheBayesianForm)
{
    const CurveResiduals curves[] = {{10, 10}, {20, 20}};
    EXPECT_DOUBLE_EQ(akaikeInformation(curves, 3), 6);
    EXPECT_DOUBLE_EQ(bayesianInformation(curves, 3), 3 * std::log(30.0));
    EXPECT_DOUBLE_EQ(chiSquareAkaike(curves, 3), 36);
    const CurveResiduals halved[] = {{10, 5}};
    EXPECT_DOUBLE_EQ(akaikeInformation(halved, 1), 10 * std::log(0.5) + 2);
}

}  // namespace
}  // namespace tsc::fit

// SPDX-License-Identifier: MIT
// The fit's Jacobian against Richardson-extrapolated central differences of
// its own residuals: the residuals come from the currents alone, the
// Jacobian from the kinetics' derivatives, the chain rule to log10 and the
// order parameter's differences, so the layout and every factor are checked.

#include "fit/curve_cost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fit/peak_block.h"

namespace tsc::fit {
namespace {

using kinetics::Order;

struct CostCase {
    std::string name;
    Order order;
    std::vector<std::vector<double>> blocks;  // one per peak, as the solver moves them
    std::vector<std::vector<bool>> fixed;
    BackgroundKind background = BackgroundKind::None;
};

// Names, not bytes, in a failure's parameter line.
void PrintTo(const CostCase& c, std::ostream* out) { *out << c.name; }

std::vector<CostCase> costCases()
{
    const std::vector<bool> free3(3, false);
    const std::vector<bool> free4(4, false);
    return {
        {"FirstTwoPeaks", Order::First, {{0.70, 9, 12}, {1.05, 12, 12.5}}, {free3, free3}},
        {"FirstFixedEnergyAndBackground",
         Order::First,
         {{0.72, 9.2, 12.1}, {1.0, 11.6, 12.4}},
         {{true, false, false}, free3},
         BackgroundKind::Linear},
        {"FirstExponentialBackground",
         Order::First,
         {{0.72, 9.2, 12.1}, {1.0, 11.6, 12.4}},
         {free3, free3},
         BackgroundKind::Exponential},
        {"Second", Order::Second, {{0.75, 9.5, 12}, {1.1, 12.5, 12.3}}, {free3, free3}},
        {"GeneralB1p7", Order::General, {{0.7, 9, 12, 1.7}, {1.0, 11.5, 12.5, 1.3}}, {free4, free4}},
        {"GeneralFixedB", Order::General, {{0.7, 9, 12, 2.4}}, {{false, false, false, true}}, BackgroundKind::Linear},
        {"OtorExponentialBackground", Order::Otor, {{0.7, 9, 12, 5}}, {free4}, BackgroundKind::Exponential},
        {"MixedA0p4", Order::Mixed, {{0.7, 9, 12, 0.4}, {1.05, 12, 12.5, 0.7}}, {free4, free4}},
        {"OtorR5", Order::Otor, {{0.7, 9, 12, 5}, {1.05, 12, 12.5, 0.3}}, {free4, free4}},
    };
}

// Every residual in the cost's unit of 1e-8 A, as an unweighted fit has it.
std::vector<double> unweighted(const analysis::MeasuredCurve& curve)
{
    return std::vector<double>(curve.currents.size(), 1e-8);
}

analysis::MeasuredCurve curveForCosts()
{
    analysis::MeasuredCurve curve;
    for (int i = 0; i <= 110; ++i) {
        const double t = 250 + 2 * i;
        curve.temperatures.push_back(t);
        curve.currents.push_back(1e-8 * std::exp(-(t - 340) * (t - 340) / 800) + 4e-9 * (1 + std::sin(t / 30)));
    }
    return curve;
}

FitOptions optionsFor(const CostCase& c)
{
    FitOptions options;
    options.order = c.order;
    options.area = 1.5;
    options.background = c.background;
    options.start.resize(c.blocks.size());
    return options;
}

struct Evaluation {
    std::vector<double> residuals;
    std::vector<std::vector<double>> jacobians;  // per parameter block, row-major
};

// Blocks in the solver's order: the peaks, then the background.
Evaluation evaluate(const CurveCost& cost, const std::vector<std::vector<double>>& blocks, bool withJacobians)
{
    Evaluation result;
    result.residuals.resize(static_cast<std::size_t>(cost.num_residuals()));
    std::vector<const double*> parameters;
    std::vector<double*> jacobians;
    result.jacobians.resize(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        parameters.push_back(blocks[b].data());
        result.jacobians[b].resize(result.residuals.size() * blocks[b].size());
        jacobians.push_back(result.jacobians[b].data());
    }
    EXPECT_TRUE(cost.Evaluate(parameters.data(), result.residuals.data(), withJacobians ? jacobians.data() : nullptr));
    return result;
}

std::vector<std::vector<double>> allBlocks(const CostCase& c)
{
    std::vector<std::vector<double>> blocks = c.blocks;
    // The exponential's C, K, some 40 K: a third of the curve's span.
    if (c.background == BackgroundKind::Linear)
        blocks.push_back({0.1, -0.2});
    else if (c.background == BackgroundKind::Exponential)
        blocks.push_back({0.1, 0.3, 40});
    return blocks;
}

// d residuals / d coordinate: central differences at h and h/2,
// extrapolated (4 D(h/2) - D(h)) / 3.
std::vector<double> extrapolatedColumn(const CurveCost& cost, std::vector<std::vector<double>> blocks,
                                       std::size_t block, std::size_t coordinate, double h)
{
    const auto central = [&](double step) {
        const double x = blocks[block][coordinate];
        blocks[block][coordinate] = x + step;
        const std::vector<double> up = evaluate(cost, blocks, false).residuals;
        blocks[block][coordinate] = x - step;
        const std::vector<double> down = evaluate(cost, blocks, false).residuals;
        blocks[block][coordinate] = x;
        std::vector<double> slope(up.size());
        for (std::size_t i = 0; i < up.size(); ++i)
            slope[i] = (up[i] - down[i]) / (2 * step);
        return slope;
    };
    const std::vector<double> coarse = central(h);
    const std::vector<double> fine = central(h / 2);
    std::vector<double> column(coarse.size());
    for (std::size_t i = 0; i < column.size(); ++i)
        column[i] = (4 * fine[i] - coarse[i]) / 3;
    return column;
}

// Steps of a few hundredths in the exponent: E/kT changes by some 0.02.
double stepOf(std::size_t coordinate) { return coordinate == 0 ? 5e-4 : coordinate == 3 ? 1e-3 : 1e-2; }

class CurveCostJacobian : public ::testing::TestWithParam<CostCase> {};

TEST_P(CurveCostJacobian, MatchesExtrapolatedDifferencesOfTheResiduals)
{
    const CostCase& c = GetParam();
    const analysis::MeasuredCurve curve = curveForCosts();
    SolverStop stop(nullptr);
    const CurveCost cost({&curve, 0.5}, optionsFor(c), c.fixed, 1e-8, unweighted(curve), stop);
    const std::vector<std::vector<double>> blocks = allBlocks(c);
    const Evaluation analytic = evaluate(cost, blocks, true);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::size_t width = blocks[b].size();
        for (std::size_t j = 0; j < width; ++j) {
            SCOPED_TRACE(testing::Message() << "block " << b << ", coordinate " << j);
            const bool fixed = b < c.fixed.size() && c.fixed[b][j];
            const std::vector<double> expected = extrapolatedColumn(cost, blocks, b, j, stepOf(j));
            double largest = 0;
            for (const double value : expected)
                largest = std::max(largest, std::abs(value));
            ASSERT_GT(largest, 0);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const double got = analytic.jacobians[b][i * width + j];
                if (fixed)
                    EXPECT_EQ(got, 0) << "row " << i;
                else
                    EXPECT_NEAR(got, expected[i], 1e-6 * largest) << "row " << i;
            }
        }
    }
}

// The currents kept between calls are those of the block asked for: after a
// move, the residuals and the Jacobian are a fresh cost's, bit for bit.
TEST_P(CurveCostJacobian, KeptCurrentsFollowTheBlocks)
{
    const CostCase& c = GetParam();
    const analysis::MeasuredCurve curve = curveForCosts();
    SolverStop stop(nullptr);
    const CurveCost reused({&curve, 0.5}, optionsFor(c), c.fixed, 1e-8, unweighted(curve), stop);
    std::vector<std::vector<double>> blocks = allBlocks(c);
    evaluate(reused, blocks, false);
    evaluate(reused, blocks, true);
    blocks[0][0] *= 1.01;
    blocks.back()[1] += 0.5;
    const Evaluation afterMove = evaluate(reused, blocks, true);
    const CurveCost fresh({&curve, 0.5}, optionsFor(c), c.fixed, 1e-8, unweighted(curve), stop);
    const Evaluation expected = evaluate(fresh, blocks, true);
    EXPECT_EQ(afterMove.residuals, expected.residuals);
    EXPECT_EQ(afterMove.jacobians, expected.jacobians);
    const Evaluation residualsOnly = evaluate(reused, blocks, false);
    EXPECT_EQ(residualsOnly.residuals, expected.residuals);
}

INSTANTIATE_TEST_SUITE_P(Orders, CurveCostJacobian, ::testing::ValuesIn(costCases()),
                         [](const ::testing::TestParamInfo<CostCase>& row) { return row.param.name; });

}  // namespace
}  // namespace tsc::fit

// SPDX-License-Identifier: MIT
// The block forms of a trap's current (TrapCurve::currentsAt,
// currentGradientsAt, DistributedCurve::currentsAt) against the same
// curve one temperature at a time: bit for bit, wherever a row falls in a
// block, so that a grid cut into blocks anywhere gives the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "kinetics/distributed_curve.h"
#include "kinetics/trap.h"
#include "kinetics/trap_curve.h"

namespace tsc::testing {
namespace {

using kinetics::Heating;
using kinetics::Order;
using kinetics::Spread;
using kinetics::Trap;

constexpr double kArea = 0.8;  // cm^2

struct BlockCase {
    std::string name;
    Trap trap;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// 150 to 1050 K in 701 rows: several blocks and a remainder; E/kT from
// the hundreds down to about 1 for the shallow level (the series' side of
// E2), beyond exp's range for the deep one (no current, no E2 read).
std::vector<double> temperatures()
{
    std::vector<double> t;
    for (int i = 0; i <= 700; ++i)
        t.push_back(150 + 1.2857 * i);
    return t;
}

constexpr Heating kHeating{150, 0.7};

std::vector<BlockCase> blockCases()
{
    auto trap = [](double energy, double frequency, Order order) { return Trap{energy, frequency, 1e10, 3e10, order}; };
    Trap general = trap(0.9, 1e11, Order::General);
    general.b = 1.7;
    Trap generalBelowOne = trap(0.9, 1e11, Order::General);
    generalBelowOne.b = 0.6;
    Trap mixed = trap(1.1, 1e13, Order::Mixed);
    mixed.alpha = 0.3;
    Trap otor = trap(0.8, 1e9, Order::Otor);
    otor.r = 0.5;
    return {
        {"First", trap(1.0, 1e12, Order::First)},
        {"FirstShallow", trap(0.1, 1e2, Order::First)},
        {"FirstBeyondExp", trap(20, 1e12, Order::First)},
        {"Second", trap(0.7, 1e8, Order::Second)},
        {"General", general},
        {"GeneralBelowOne", generalBelowOne},
        {"Mixed", mixed},
        {"Otor", otor},
    };
}

class TrapCurveBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(TrapCurveBlock, CurrentsAndGradientsAsOneAtATime)
{
    const kinetics::TrapCurve curve(GetParam().trap, kHeating, kArea);
    const std::vector<double> all = temperatures();
    // The whole grid, and the same rows from the third on: other places in
    // other blocks.
    for (std::size_t from : {std::size_t{0}, std::size_t{3}}) {
        const std::span<const double> rows = std::span<const double>(all).subspan(from);
        std::vector<double> currents(rows.size());
        std::vector<kinetics::CurrentGradient> gradients(rows.size());
        curve.currentsAt(rows, currents);
        curve.currentGradientsAt(rows, gradients);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const kinetics::CurrentGradient alone = curve.currentGradientAt(rows[i]);
            ASSERT_TRUE(sameBits(currents[i], curve.currentAt(rows[i]))) << "T = " << rows[i];
            ASSERT_TRUE(sameBits(gradients[i].current, alone.current)) << "T = " << rows[i];
            ASSERT_TRUE(sameBits(gradients[i].byEnergy, alone.byEnergy)) << "T = " << rows[i];
            ASSERT_TRUE(sameBits(gradients[i].byLogFrequency, alone.byLogFrequency)) << "T = " << rows[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, TrapCurveBlock, ::testing::ValuesIn(blockCases()),
                         [](const ::testing::TestParamInfo<BlockCase>& row) { return row.param.name; });

TEST(DistributedCurveBlock, SpreadAndSingleLevelsAsOneAtATime)
{
    Trap spread{1.0, 1e12, 1e10, 1e10, Order::First};
    spread.spread = Spread::Gauss;
    spread.width = 0.05;
    const Trap single{0.9, 1e11, 1e10, 1e10, Order::First};
    std::vector<double> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(300 + 3.0 * i);
    for (const Trap& trap : {spread, single}) {
        const kinetics::DistributedCurve curve(trap, kHeating, kArea);
        std::vector<double> currents(rows.size());
        curve.currentsAt(rows, currents);
        for (std::size_t i = 0; i < rows.size(); ++i)
            ASSERT_TRUE(sameBits(currents[i], curve.currentAt(rows[i]))) << "T = " << rows[i];
    }
}

TEST(TrapCurveBlock, RefusesSpansOfTwoSizes)
{
    const kinetics::TrapCurve curve(Trap{1.0, 1e12, 1e10, 1e10, Order::First}, kHeating, kArea);
    const std::vector<double> rows(4, 300.0);
    std::vector<double> currents(3);
    std::vector<kinetics::CurrentGradient> gradients(5);
    EXPECT_THROW(curve.currentsAt(rows, currents), std::invalid_argument);
    EXPECT_THROW(curve.currentGradientsAt(rows, gradients), std::invalid_argument);
}

}  // namespace
}  // namespace tsc::testing

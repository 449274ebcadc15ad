// SPDX-License-Identifier: MIT
// computeBlock: a grid cut into blocks anywhere gives the rows the whole
// grid in one block gives, bit for bit, and the rows simulateRows hands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

#include "kinetics/current_block.h"
#include "kinetics/simulate.h"

namespace tsc::testing {
namespace {

using kinetics::Order;
using kinetics::Trap;

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

constexpr kinetics::Heating kHeating{180, 0.4};

std::vector<kinetics::DistributedCurve> curvesOf(const std::vector<Trap>& traps)
{
    std::vector<kinetics::DistributedCurve> curves;
    for (const Trap& trap : traps)
        curves.emplace_back(trap, kHeating, 1.3);
    return curves;
}

std::vector<Trap> threeLevels()
{
    Trap general{0.8, 1e10, 5e9, 2e10, Order::General};
    general.b = 1.4;
    return {Trap{0.9, 1e11, 1e10, 1e10, Order::First}, Trap{1.2, 1e13, 3e9, 9e9, Order::Second}, general};
}

TEST(CurrentBlock, AnySplitGivesTheRowsOfOneBlock)
{
    const std::vector<kinetics::DistributedCurve> curves = curvesOf(threeLevels());
    const std::size_t width = curves.size();
    const kinetics::RowTemperatures grid(180, 0.37, 1500);
    std::vector<double> wholeTotals(grid.count()), wholeParts(grid.count() * width);
    kinetics::computeBlock(curves, grid, 0, grid.count(), wholeTotals, wholeParts);
    for (std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{256}, std::size_t{513}}) {
        std::vector<double> totals(size), parts(size * width);
        for (std::size_t first = 0; first < grid.count(); first += size) {
            const std::size_t count = std::min(size, grid.count() - first);
            kinetics::computeBlock(curves, grid, first, count, totals, parts);
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t row = first + i;
                ASSERT_TRUE(sameBits(totals[i], wholeTotals[row])) << "blocks of " << size << ", row " << row;
                for (std::size_t t = 0; t < width; ++t)
                    ASSERT_TRUE(sameBits(parts[i * width + t], wholeParts[row * width + t]))
                        << "blocks of " << size << ", row " << row << ", level " << t;
            }
        }
    }
    std::vector<double> short_(2);
    EXPECT_THROW(kinetics::computeBlock(curves, grid, 0, 3, short_, wholeParts), std::invalid_argument);
}

// The rows simulateRows hands on are each level's currentAt and their sum
// in the traps' order, as they were row by row.
TEST(CurrentBlock, SimulateRowsHandsOnEachRowAsComputedAlone)
{
    const std::vector<Trap> traps = threeLevels();
    const std::vector<kinetics::DistributedCurve> curves = curvesOf(traps);
    std::vector<double> temperatures;
    for (int i = 0; i < 1100; ++i)
        temperatures.push_back(180 + 0.41 * i);
    std::vector<double> total(temperatures.size());
    std::vector<double> perTrap(temperatures.size() * traps.size());
    kinetics::simulateCurrents(traps, kHeating, 1.3, temperatures, total, perTrap);
    for (std::size_t row = 0; row < temperatures.size(); ++row) {
        double sum = 0;
        for (std::size_t t = 0; t < traps.size(); ++t) {
            const double alone = curves[t].currentAt(temperatures[row]);
            ASSERT_TRUE(sameBits(perTrap[row * traps.size() + t], alone)) << "row " << row << ", level " << t;
            sum += alone;
        }
        ASSERT_TRUE(sameBits(total[row], sum)) << "row " << row;
    }
}

}  // namespace
}  // namespace tsc::testing

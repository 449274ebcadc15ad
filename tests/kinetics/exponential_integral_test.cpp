// SPDX-License-Identifier: MIT
// exp(x) E2(x) against values computed in 50-digit arithmetic by
// scripts/exponential_integral_table.py, over the whole range of E/kT.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kinetics/exponential_integral.h"

namespace tsc::testing {
namespace {

// The relative error in units of DBL_EPSILON: measured at most 1.21 (as
// kinetics/exponential_integral.h states), held to 2, so that another libm's
// logl or expl may round differently; it was 46 before.
constexpr long double kMostEpsilons = 2;

struct Reference {
    double x;
    long double value;
};

std::vector<Reference> readTable()
{
    std::ifstream in(TSCSIM_EXPONENTIAL_INTEGRAL_TABLE);
    std::vector<Reference> table;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string x, value;
        fields >> x >> value;
        // strtod reads the hex float exactly; the value keeps 25 digits.
        table.push_back({std::strtod(x.c_str(), nullptr), std::strtold(value.c_str(), nullptr)});
    }
    return table;
}

long double epsilonsOff(const Reference& r)
{
    const long double computed = kinetics::scaledE2(r.x);
    return std::abs(computed - r.value) / r.value / DBL_EPSILON;
}

TEST(ExponentialIntegral, TableCoversTheWholeRangeOfTheArgument)
{
    const auto table = readTable();
    ASSERT_EQ(table.size(), 2948u);
    EXPECT_EQ(table.front().x, 0x1p-1074);
    EXPECT_EQ(table.back().x, 1e300);
    // A line strtod or strtold could not read gives 0.
    for (const auto& r : table) {
        EXPECT_GT(r.x, 0);
        EXPECT_GT(r.value, 0);
    }
}

TEST(ExponentialIntegral, EveryValueWithinTheStatedBound)
{
    const auto table = readTable();
    ASSERT_FALSE(table.empty()) << "no table at " TSCSIM_EXPONENTIAL_INTEGRAL_TABLE;
    long double worst = 0;
    double worstAt = 0;
    for (const auto& r : table) {
        const long double off = epsilonsOff(r);
        EXPECT_LE(off, kMostEpsilons) << std::hexfloat << "x = " << r.x << std::defaultfloat << " (" << r.x << ")";
        if (off > worst) {
            worst = off;
            worstAt = r.x;
        }
    }
    RecordProperty("most_epsilons", std::to_string(static_cast<double>(worst)));
    std::printf("measured maximum error %.3Lg eps, at x = %.17g\n", worst, worstAt);
}

}  // namespace
}  // namespace tsc::testing

// SPDX-License-Identifier: MIT
// exp(x) E2(x) against values computed in 50-digit arithmetic by
// scripts/exponential_integral_table.py, over the whole range of E/kT.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kinetics/exponential_integral.h"

namespace tsc::testing {
namespace {

// The relative error in units of DBL_EPSILON: measured at most 1.29 (as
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

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The block form gives every table value as the scalar one does, bit for bit,
// wherever the value falls in a block: from the start, shifted by one to
// three places (other lanes, another split into chunks), and in place.
TEST(ExponentialIntegral, BlockGivesTheScalarValuesWhereverTheyFall)
{
    const auto table = readTable();
    std::vector<double> xs;
    for (const auto& r : table)
        xs.push_back(r.x);
    for (std::size_t shift = 0; shift < 4; ++shift) {
        std::vector<double> arguments(shift, 3.0);
        arguments.insert(arguments.end(), xs.begin(), xs.end());
        std::vector<double> values(arguments.size());
        kinetics::scaledE2(arguments, values);
        for (std::size_t i = 0; i < xs.size(); ++i)
            ASSERT_TRUE(sameBits(values[shift + i], kinetics::scaledE2(xs[i])))
                << "shift " << shift << std::hexfloat << ", x = " << xs[i];
    }
    std::vector<double> inPlace = xs;
    kinetics::scaledE2(inPlace, inPlace);
    for (std::size_t i = 0; i < xs.size(); ++i)
        ASSERT_TRUE(sameBits(inPlace[i], kinetics::scaledE2(xs[i]))) << std::hexfloat << "x = " << xs[i];
}

TEST(ExponentialIntegral, BlockRefusesSpansOfTwoSizes)
{
    std::vector<double> x(3, 10.0);
    std::vector<double> out(2);
    EXPECT_THROW(kinetics::scaledE2(x, out), std::invalid_argument);
}

}  // namespace
}  // namespace tsc::testing

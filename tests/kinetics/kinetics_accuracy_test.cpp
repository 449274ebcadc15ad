// SPDX-License-Identifier: MIT
// The kinetics engine against the extended-precision reference, against
// itself at the limits where one order becomes another, and against the
// charge its levels hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "kinetics/simulate.h"
#include "kinetics/trap.h"
#include "kinetics/trap_curve.h"
#include "tests/kinetics/kinetics_reference.h"

namespace tsc::testing {
namespace {

using kinetics::Heating;
using kinetics::Order;
using kinetics::Trap;
using kinetics::TrapCurve;

constexpr double kArea = 2.5;     // cm^2
constexpr double kFilled = 1e10;  // n0, cm^-2

// The contract: relative 1e-9 where a column is at least 1e-6 of its
// largest value, 1e-6 of that value absolutely below.
constexpr double kRelative = 1e-9;
constexpr double kFloor = 1e-6;
constexpr double kAbsolute = 1e-6;

// Energy (eV), frequency factor (1/s) and heating rate (K/s): the corners
// of the ranges and some middles.
struct Level {
    double energy;
    double frequency;
    double rate;
};
constexpr Level kShallowSlowFast{0.1, 1e5, 1e2};
constexpr Level kShallowQuickSlow{0.1, 1e20, 1e-3};
constexpr Level kDeepSlowSlow{3.0, 1e5, 1e-3};
constexpr Level kDeepQuickFast{3.0, 1e20, 1e2};
constexpr Level kMiddle{1.0, 1e12, 1.0};
constexpr Level kLowMiddle{0.5, 1e8, 10};
constexpr Level kHighMiddle{2.0, 1e15, 0.01};

struct LevelCase {
    std::string name;
    Trap trap;
    double rate;
};

// N as a multiple of n0; b, alpha and R where the order has them.
LevelCase level(std::string name, const Level& l, Order order, double totalRatio = 1, double parameter = 0)
{
    Trap trap{l.energy, l.frequency, kFilled, totalRatio * kFilled, order};
    if (order == Order::General) {
        trap.b = parameter;
    } else if (order == Order::Mixed) {
        trap.alpha = parameter;
    } else if (order == Order::Otor) {
        trap.r = parameter;
    }
    return {std::move(name), trap, l.rate};
}

// Names, not bytes, in a failure's parameter line.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

std::vector<LevelCase> accuracyCases()
{
    return {
        level("FirstShallowSlowFast", kShallowSlowFast, Order::First),
        level("FirstShallowQuickSlow", kShallowQuickSlow, Order::First),
        level("FirstDeepSlowSlow", kDeepSlowSlow, Order::First),
        level("FirstDeepQuickFast", kDeepQuickFast, Order::First),
        level("FirstMiddle", kMiddle, Order::First),
        level("FirstLowMiddle", kLowMiddle, Order::First),
        level("FirstHighMiddle", kHighMiddle, Order::First),

        level("SecondShallowSlowFast", kShallowSlowFast, Order::Second, 1),
        level("SecondShallowQuickSlowN3", kShallowQuickSlow, Order::Second, 3),
        level("SecondDeepSlowSlow", kDeepSlowSlow, Order::Second, 1),
        level("SecondDeepQuickFastN3", kDeepQuickFast, Order::Second, 3),
        level("SecondMiddle", kMiddle, Order::Second, 1),
        level("SecondLowMiddleN3", kLowMiddle, Order::Second, 3),
        level("SecondHighMiddle", kHighMiddle, Order::Second, 1),

        level("GeneralB0p5ShallowSlowFast", kShallowSlowFast, Order::General, 1, 0.5),
        level("GeneralB3ShallowQuickSlowN3", kShallowQuickSlow, Order::General, 3, 3),
        level("GeneralB1p5DeepSlowSlow", kDeepSlowSlow, Order::General, 1, 1.5),
        level("GeneralB0p8DeepQuickFastN3", kDeepQuickFast, Order::General, 3, 0.8),
        level("GeneralB2Middle", kMiddle, Order::General, 1, 2),
        level("GeneralB2p5LowMiddleN3", kLowMiddle, Order::General, 3, 2.5),
        level("GeneralB1p001HighMiddle", kHighMiddle, Order::General, 1, 1.001),
        level("GeneralB0p5MiddleN3", kMiddle, Order::General, 3, 0.5),

        level("MixedA0p01ShallowSlowFast", kShallowSlowFast, Order::Mixed, 1, 0.01),
        level("MixedA0p99ShallowQuickSlow", kShallowQuickSlow, Order::Mixed, 1, 0.99),
        level("MixedA0p5DeepSlowSlow", kDeepSlowSlow, Order::Mixed, 1, 0.5),
        level("MixedA0p1DeepQuickFast", kDeepQuickFast, Order::Mixed, 1, 0.1),
        level("MixedA0p9Middle", kMiddle, Order::Mixed, 1, 0.9),
        level("MixedA0p3LowMiddle", kLowMiddle, Order::Mixed, 1, 0.3),
        level("MixedA0p7HighMiddle", kHighMiddle, Order::Mixed, 1, 0.7),

        level("OtorR0ShallowSlowFast", kShallowSlowFast, Order::Otor, 1, 0),
        level("OtorR100ShallowQuickSlowN3", kShallowQuickSlow, Order::Otor, 3, 100),
        level("OtorR1DeepSlowSlow", kDeepSlowSlow, Order::Otor, 1, 1),
        level("OtorR0p01DeepQuickFastN3", kDeepQuickFast, Order::Otor, 3, 0.01),
        level("OtorR10Middle", kMiddle, Order::Otor, 1, 10),
        level("OtorR0p5LowMiddleN3", kLowMiddle, Order::Otor, 3, 0.5),
        level("OtorR3HighMiddle", kHighMiddle, Order::Otor, 1, 3),
        level("OtorR100Middle", kMiddle, Order::Otor, 1, 100),
        // Retrapping far beyond recombination: with N = n0 the level keeps
        // all but some sqrt(2P/R) of its carriers, and N - n must not be
        // taken as the difference of two nearly equal densities.
        level("OtorR1e12Middle", kMiddle, Order::Otor, 1, 1e12),
        level("OtorR1e13LowMiddle", kLowMiddle, Order::Otor, 1, 1e13),
        level("OtorR1e14HighMiddle", kHighMiddle, Order::Otor, 1, 1e14),
        level("OtorR1e15DeepQuickFast", kDeepQuickFast, Order::Otor, 1, 1e15),
        level("OtorR1e16Middle", kMiddle, Order::Otor, 1, 1e16),
        level("OtorR1e16ShallowSlowFast", kShallowSlowFast, Order::Otor, 1, 1e16),
        level("OtorR1e20Middle", kMiddle, Order::Otor, 1, 1e20),
        level("OtorR1e100Middle", kMiddle, Order::Otor, 1, 1e100),
        level("OtorR1e300Middle", kMiddle, Order::Otor, 1, 1e300),
        level("OtorR1e12MiddleN3", kMiddle, Order::Otor, 3, 1e12),
        level("OtorR1e15DeepSlowSlowN3", kDeepSlowSlow, Order::Otor, 3, 1e15),
        level("OtorR1e16MiddleN3", kMiddle, Order::Otor, 3, 1e16),
        level("OtorR1e100MiddleN1p000001", kMiddle, Order::Otor, 1.000001, 1e100),
        level("OtorR1e300MiddleN3", kMiddle, Order::Otor, 3, 1e300),
    };
}

// The heating's start 20 below the first-order peak in E/kT, where the
// current is some 1e-8 of its peak, and the end `tail` above it (the tails
// of the other orders are long), but no further than twice the peak's
// temperature.
struct Range {
    Heating heating;
    double last;
};
Range rangeOf(const Trap& trap, double rate, double tail)
{
    const double a = trap.energy / kinetics::kBoltzmannEv;
    const double peakLog = a / firstOrderPeak(trap.energy, trap.frequency, rate);
    return {{a / (peakLog + 20), rate}, a / std::max(peakLog - tail, peakLog / 2)};
}

double tailOf(const Trap& trap) { return trap.order == Order::First ? 4 : 14; }

std::vector<long double> extended(const std::vector<double>& column) { return {column.begin(), column.end()}; }

std::vector<long double> currentsOf(const std::vector<ReferencePoint>& points)
{
    std::vector<long double> column;
    for (const ReferencePoint& p : points) {
        column.push_back(p.current);
    }
    return column;
}

std::vector<long double> filledOf(const std::vector<ReferencePoint>& points)
{
    std::vector<long double> column;
    for (const ReferencePoint& p : points) {
        column.push_back(p.filled);
    }
    return column;
}

void expectContract(const std::vector<double>& got, const std::vector<long double>& expected,
                    const std::vector<double>& temperatures, const std::string& what)
{
    const ColumnCheck check = checkColumn(extended(got), expected, kRelative, kFloor, kAbsolute);
    EXPECT_EQ(check.failures, 0) << what << ": " << describe(check, temperatures);
}

std::string describeLevel(const Trap& trap, const Heating& heating)
{
    std::ostringstream text;
    text.precision(17);
    text << "E " << trap.energy << " eV, nu " << trap.frequency << " /s, n0 " << trap.filled << ", N " << trap.total
         << ", order " << static_cast<int>(trap.order) << ", b " << trap.b << ", alpha " << trap.alpha << ", R "
         << trap.r << "; T0 " << heating.startTemperature << " K, beta " << heating.rate << " K/s";
    return text.str();
}

class EngineAccuracy : public ::testing::TestWithParam<LevelCase> {};

// Each level alone: its current by TrapCurve and by simulateCurrents (total
// and its own column), and its filled density, on 800 temperatures.
TEST_P(EngineAccuracy, MeetsTheReferenceWithin1e9)
{
    const LevelCase& c = GetParam();
    const Range range = rangeOf(c.trap, c.rate, tailOf(c.trap));
    SCOPED_TRACE(describeLevel(c.trap, range.heating));
    const std::vector<double> temperatures = evenTemperatures(range.heating.startTemperature, range.last, 800);
    const std::vector<ReferencePoint> reference = referenceCurve(c.trap, range.heating, kArea, temperatures);

    const TrapCurve curve(c.trap, range.heating, kArea);
    std::vector<double> current, filled;
    for (const double t : temperatures) {
        current.push_back(curve.currentAt(t));
        filled.push_back(curve.filledAt(t));
    }
    std::vector<double> total(temperatures.size()), own(temperatures.size());
    kinetics::simulateCurrents({&c.trap, 1}, range.heating, kArea, temperatures, total, own);

    const std::vector<long double> expected = currentsOf(reference);
    expectContract(current, expected, temperatures, "currentAt");
    expectContract(total, expected, temperatures, "simulateCurrents total");
    expectContract(own, expected, temperatures, "simulateCurrents per trap");
    expectContract(filled, filledOf(reference), temperatures, "filledAt");
}

INSTANTIATE_TEST_SUITE_P(Levels, EngineAccuracy, ::testing::ValuesIn(accuracyCases()),
                         [](const auto& level) { return level.param.name; });

// Five levels of every order under one heating, peaks apart and overlapping.
const std::vector<Trap> kSeveralLevels = {
    {0.8, 1e10, 1e10, 0, Order::First},
    {1.0, 1e12, 3e9, 6e9, Order::Second},
    {1.1, 1e12, 2e10, 2e10, Order::General, 1.7},
    {1.3, 1e14, 5e9, 0, Order::Mixed, 1, 0.3},
    {1.4, 1e14, 1e10, 3e10, Order::Otor, 1, 0, 0.2},
};
constexpr Heating kSeveralHeating{200, 0.5};

TEST(SimulateCurrents, SeveralLevelsMeetTheReferenceAndAddUp)
{
    const std::vector<double> temperatures = evenTemperatures(kSeveralHeating.startTemperature, 700, 1500);
    const std::size_t levels = kSeveralLevels.size();
    std::vector<double> total(temperatures.size()), perTrap(temperatures.size() * levels);
    kinetics::simulateCurrents(kSeveralLevels, kSeveralHeating, kArea, temperatures, total, perTrap);

    std::vector<long double> expectedTotal(temperatures.size(), 0);
    for (std::size_t t = 0; t < levels; ++t) {
        const std::vector<ReferencePoint> reference =
            referenceCurve(kSeveralLevels[t], kSeveralHeating, kArea, temperatures);
        std::vector<double> column;
        for (std::size_t i = 0; i < temperatures.size(); ++i) {
            column.push_back(perTrap[i * levels + t]);
            expectedTotal[i] += reference[i].current;
        }
        expectContract(column, currentsOf(reference), temperatures, "level " + std::to_string(t));
    }
    expectContract(total, expectedTotal, temperatures, "total");

    // The total is the sum of the columns, to the rounding of five positive
    // terms in whatever order; and it does not depend on asking for them.
    std::vector<double> alone(temperatures.size());
    kinetics::simulateCurrents(kSeveralLevels, kSeveralHeating, kArea, temperatures, alone, {});
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        double sum = 0;
        for (std::size_t t = 0; t < levels; ++t) {
            sum += perTrap[i * levels + t];
        }
        EXPECT_NEAR(total[i], sum, 1e-15 * sum) << "row " << i;
        EXPECT_NEAR(alone[i], total[i], 1e-15 * total[i]) << "row " << i;
    }
}

// The rows of an even grid as the engine hands them over one by one: every
// row once, in order, at start + i step, each level's current and the total
// meeting the reference.
TEST(SimulateRows, AnEvenGridRowByRowMeetsTheReference)
{
    constexpr double kStep = 0.5;
    constexpr std::size_t kRows = 1001;
    std::vector<double> temperatures;
    for (std::size_t i = 0; i < kRows; ++i)
        temperatures.push_back(kSeveralHeating.startTemperature + kStep * static_cast<double>(i));
    class Recorded final : public kinetics::CurrentRows {
    public:
        void row(std::size_t index, double temperature, double total, std::span<const double> perTrap) override
        {
            indices.push_back(index);
            temperatures.push_back(temperature);
            totals.push_back(total);
            perTraps.insert(perTraps.end(), perTrap.begin(), perTrap.end());
        }
        std::vector<std::size_t> indices;
        std::vector<double> temperatures, totals, perTraps;
    } recorded;
    kinetics::simulateRows(kSeveralLevels, kSeveralHeating, kArea,
                           kinetics::RowTemperatures(kSeveralHeating.startTemperature, kStep, kRows), recorded);

    ASSERT_EQ(recorded.indices.size(), kRows);
    ASSERT_EQ(recorded.perTraps.size(), kRows * kSeveralLevels.size());
    for (std::size_t i = 0; i < kRows; ++i) {
        EXPECT_EQ(recorded.indices[i], i);
        EXPECT_EQ(recorded.temperatures[i], temperatures[i]) << "row " << i;
    }
    std::vector<long double> expectedTotal(kRows, 0);
    for (std::size_t t = 0; t < kSeveralLevels.size(); ++t) {
        const std::vector<ReferencePoint> reference =
            referenceCurve(kSeveralLevels[t], kSeveralHeating, kArea, temperatures);
        std::vector<double> column;
        for (std::size_t i = 0; i < kRows; ++i) {
            column.push_back(recorded.perTraps[i * kSeveralLevels.size() + t]);
            expectedTotal[i] += reference[i].current;
        }
        expectContract(column, currentsOf(reference), temperatures, "level " + std::to_string(t));
    }
    expectContract(recorded.totals, expectedTotal, temperatures, "total");
}

// The charge a heating releases, the integral of I dt = I dT / beta, by
// adaptive quadrature over 64 equal pieces (the peak is narrow against the
// range); to 1e-12 of the whole, far below the 1e-6 asserted.
long double releasedCharge(const std::function<double(double)>& current, const Heating& heating, double last,
                           long double expected)
{
    const Integrand integrand = [&current](long double t) { return current(static_cast<double>(t)); };
    constexpr int kPieces = 64;
    const double width = (last - heating.startTemperature) / kPieces;
    long double charge = 0;
    for (int i = 0; i < kPieces; ++i) {
        const double from = heating.startTemperature + width * i;
        const double to = i + 1 == kPieces ? last : from + width;
        charge += integrate(integrand, from, to, 1e-12L, 1e-12L * expected * heating.rate / kPieces);
    }
    return charge / heating.rate;
}

// Where the reference has emptied the level to 1e-9 of n0, stepping up from
// the first-order peak by 3 %.
double emptiedAt(const Trap& trap, const Heating& heating)
{
    double t = firstOrderPeak(trap.energy, trap.frequency, heating.rate);
    for (int i = 0; i < 300; ++i, t *= 1.03) {
        const double at[] = {t};
        if (referenceCurve(trap, heating, kArea, at)[0].filled < 1e-9L * trap.filled) {
            return t;
        }
    }
    return NAN;
}

std::vector<LevelCase> completingCases()
{
    return {
        level("FirstMiddle", kMiddle, Order::First),
        level("FirstDeepSlowSlow", kDeepSlowSlow, Order::First),
        level("FirstShallowQuickSlow", kShallowQuickSlow, Order::First),
        level("SecondShallowQuickSlow", kShallowQuickSlow, Order::Second, 1),
        level("GeneralB0p5Middle", kMiddle, Order::General, 3, 0.5),
        level("GeneralB1p5DeepQuickFast", kDeepQuickFast, Order::General, 1, 1.5),
        level("MixedA0p5HighMiddle", kHighMiddle, Order::Mixed, 1, 0.5),
        level("OtorR0p01DeepQuickFast", kDeepQuickFast, Order::Otor, 1, 0.01),
        level("OtorR3HighMiddleN3", kHighMiddle, Order::Otor, 3, 3),
    };
}

class ReleasedCharge : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ReleasedCharge, IsTheChargeTheLevelHeld)
{
    const LevelCase& c = GetParam();
    const Range range = rangeOf(c.trap, c.rate, tailOf(c.trap));
    SCOPED_TRACE(describeLevel(c.trap, range.heating));
    const double last = emptiedAt(c.trap, range.heating);
    ASSERT_FALSE(std::isnan(last)) << "the reference never empties the level";

    const TrapCurve curve(c.trap, range.heating, kArea);
    const long double held = kinetics::kElementaryCharge * kArea * c.trap.filled;
    const long double charge =
        releasedCharge([&curve](double t) { return curve.currentAt(t); }, range.heating, last, held);
    EXPECT_NEAR(static_cast<double>(charge / held), 1.0, 1e-6) << "last " << last << " K";
    EXPECT_LT(curve.filledAt(last), 1e-8 * c.trap.filled) << "last " << last << " K";
}

INSTANTIATE_TEST_SUITE_P(Levels, ReleasedCharge, ::testing::ValuesIn(completingCases()),
                         [](const auto& level) { return level.param.name; });

TEST(SimulateCurrents, SeveralLevelsReleaseAllTheirCharge)
{
    double last = 0;
    long double held = 0;
    for (const Trap& trap : kSeveralLevels) {
        const double emptied = emptiedAt(trap, kSeveralHeating);
        ASSERT_FALSE(std::isnan(emptied)) << "the reference never empties level " << trap.energy << " eV";
        last = std::max(last, emptied);
        held += kinetics::kElementaryCharge * kArea * trap.filled;
    }
    const auto total = [](double t) {
        double current = 0;
        kinetics::simulateCurrents(kSeveralLevels, kSeveralHeating, kArea, {&t, 1}, {&current, 1}, {});
        return current;
    };
    const long double charge = releasedCharge(total, kSeveralHeating, last, held);
    EXPECT_NEAR(static_cast<double>(charge / held), 1.0, 1e-6) << "last " << last << " K";
}

// The limits where one order becomes another, the engine against itself on
// the rows where the target order's current is at least 1e-6 of its largest (deeper
// in the tail the expansions below no longer hold). The tolerance of a row
// is the deviation the equations themselves leave there, given through
// P = (nu/beta) F, plus 2e-9 for the two engine results, each within 1e-9
// of exact.
using RowTolerance = std::function<double(double progress, double fraction)>;
constexpr double kBothEngineErrors = 2e-9;

Trap onLevel(Trap trap, const Level& l)
{
    trap.energy = l.energy;
    trap.frequency = l.frequency;
    return trap;
}

void expectLimit(const Trap& limit, const Trap& target, const RowTolerance& tolerance, const std::string& what)
{
    Trap first = target;
    first.order = Order::First;
    for (const Level& l : {kMiddle, kDeepQuickFast, kShallowSlowFast}) {
        const Trap atLimit = onLevel(limit, l);
        const Trap atTarget = onLevel(target, l);
        first = onLevel(first, l);
        const Range range = rangeOf(atTarget, l.rate, 14);
        SCOPED_TRACE(what + "; " + describeLevel(atLimit, range.heating));
        const std::vector<double> temperatures = evenTemperatures(range.heating.startTemperature, range.last, 400);
        const TrapCurve limitCurve(atLimit, range.heating, kArea);
        const TrapCurve targetCurve(atTarget, range.heating, kArea);
        // P from the first-order level, whose filled density is n0 exp(-P).
        const TrapCurve firstCurve(first, range.heating, kArea);
        std::vector<double> expected;
        for (const double t : temperatures) {
            expected.push_back(targetCurve.currentAt(t));
        }
        const double largest = *std::max_element(expected.begin(), expected.end());
        int failures = 0;
        for (std::size_t i = 0; i < temperatures.size(); ++i) {
            if (expected[i] < 1e-6 * largest) {
                continue;
            }
            const double progress = std::log(first.filled / firstCurve.filledAt(temperatures[i]));
            const double fraction = targetCurve.filledAt(temperatures[i]) / target.filled;
            const double allowed = tolerance(progress, fraction) + kBothEngineErrors;
            const double got = limitCurve.currentAt(temperatures[i]);
            const double deviation = std::fabs(got / expected[i] - 1);
            if (!(deviation <= allowed) && ++failures <= 3) {
                ADD_FAILURE() << "row " << i << " (T = " << temperatures[i] << " K, P = " << progress << "): expected "
                              << expected[i] << ", got " << got << ", relative " << deviation << " beyond " << allowed;
            }
        }
        EXPECT_EQ(failures, 0);
    }
}

Trap withOrder(Order order, double totalRatio, double b = 1, double alpha = 0, double r = 0)
{
    return {0, 0, kFilled, totalRatio * kFilled, order, b, alpha, r};
}

// R = 0 and R = 1 turn the OTOR equation into the first and the second
// order exactly: nothing but the two engine results' errors.
TEST(KineticsLimits, OtorAtRZeroIsFirstOrderAndAtROneSecondOrder)
{
    const RowTolerance exact = [](double, double) { return 0.0; };
    for (const double totalRatio : {1.0, 3.0}) {
        expectLimit(withOrder(Order::Otor, totalRatio, 1, 0, 0), withOrder(Order::First, totalRatio), exact, "R = 0");
        expectLimit(withOrder(Order::Otor, totalRatio, 1, 0, 1), withOrder(Order::Second, totalRatio), exact, "R = 1");
    }
}

// General order at b = 1 + d: expanding its integrated equation in d gives
// ln(I_b / I_1) = d (P^2/2 + (P - 1) ln(N/n0) - P) + O(d^2 P^4), bounded
// by d (P + 2)^2 for N <= 3 n0. The mean of b = 1 + d and 1 - d cancels the
// linear term, leaving about d^2 P^4 / 8, bounded by d^2 (P + 2)^4 / 8:
// near 1e-8 at P = 17 for d = 1e-6, the sharper check of the two.
TEST(KineticsLimits, GeneralOrderNearOneMeetsFirstOrder)
{
    for (const double d : {1e-6, 1e-3}) {
        for (const double totalRatio : {1.0, 3.0}) {
            const RowTolerance linear = [d](double p, double) { return d * (p + 2) * (p + 2); };
            const Trap first = withOrder(Order::First, totalRatio);
            expectLimit(withOrder(Order::General, totalRatio, 1 + d), first, linear, "b = 1 + d");
            expectLimit(withOrder(Order::General, totalRatio, 1 - d), first, linear, "b = 1 - d");
        }
    }
    for (const double d : {1e-6, 1e-3}) {
        const Trap first = onLevel(withOrder(Order::First, 3), kMiddle);
        const Range range = rangeOf(first, kMiddle.rate, 4);
        const TrapCurve firstCurve(first, range.heating, kArea);
        const TrapCurve above(onLevel(withOrder(Order::General, 3, 1 + d), kMiddle), range.heating, kArea);
        const TrapCurve below(onLevel(withOrder(Order::General, 3, 1 - d), kMiddle), range.heating, kArea);
        const std::vector<double> temperatures = evenTemperatures(range.heating.startTemperature, range.last, 400);
        double largest = 0;
        for (const double t : temperatures) {
            largest = std::max(largest, firstCurve.currentAt(t));
        }
        for (const double t : temperatures) {
            const double expected = firstCurve.currentAt(t);
            if (expected < 1e-6 * largest) {
                continue;
            }
            const double p = std::log(kFilled / firstCurve.filledAt(t));
            const double mean = (above.currentAt(t) + below.currentAt(t)) / 2;
            EXPECT_LE(std::fabs(mean / expected - 1), d * d * std::pow(p + 2, 4) / 8 + kBothEngineErrors)
                << "d " << d << ", T " << t << " K, P " << p;
        }
    }
}

// Mixed order: alpha -> 0 leaves m -> infinity and the first order, with
// ln(I_alpha / I_1) = alpha (P - 2 (1 - e^-P)) + O(alpha^2), bounded by
// alpha (P + 2). alpha -> 1 leaves m = n0 (1 - alpha) / alpha -> 0 and
// dn/dt = -p n^2 / n0, the second order with N = n0, but only while n >> m:
// the deviation is about (1 - alpha) n0 / n (below 1e-3 where n > 1e-3 n0),
// and once n falls to m the tail turns first-order.
TEST(KineticsLimits, MixedOrderMeetsFirstAndSecondOrder)
{
    constexpr double kAlpha = 1e-6;
    expectLimit(
        withOrder(Order::Mixed, 1, 1, kAlpha), withOrder(Order::First, 1),
        [](double p, double) { return kAlpha * (p + 2); }, "alpha -> 0");
    expectLimit(
        withOrder(Order::Mixed, 1, 1, 1 - kAlpha), withOrder(Order::Second, 1),
        [](double, double fraction) { return kAlpha / fraction; }, "alpha -> 1");
}

}  // namespace
}  // namespace tsc::testing

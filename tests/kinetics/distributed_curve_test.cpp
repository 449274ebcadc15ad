// SPDX-License-Identifier: MIT
// Spread trap depths against the extended-precision reference integrated
// once more over E, the density written here and normalised by quadrature.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kinetics/distributed_curve.h"
#include "kinetics/piecewise_heating.h"
#include "kinetics/program_simulation.h"
#include "kinetics/thermal_lag.h"
#include "kinetics/trap.h"
#include "kinetics/trap_curve.h"
#include "tests/kinetics/kinetics_reference.h"

namespace tsc::testing {
namespace {

using kinetics::DistributedCurve;
using kinetics::Heating;
using kinetics::Order;
using kinetics::Spread;
using kinetics::Trap;

constexpr double kArea = 2.5;     // cm^2
constexpr double kFilled = 1e10;  // n0, cm^-2

struct SpreadCase {
    std::string name;
    Trap trap;
    double rate;
};
void PrintTo(const SpreadCase& c, std::ostream* out) { *out << c.name; }

SpreadCase spreadCase(std::string name, double energy, double frequency, double rate, Spread spread, double width,
                      double b = 1, double totalRatio = 1)
{
    Trap trap{energy, frequency, kFilled, totalRatio * kFilled, b == 1 ? Order::First : Order::General, b};
    trap.spread = spread;
    trap.width = width;
    return {std::move(name), trap, rate};
}

// The depths each density is cut to, and its shape before normalising.
struct Cut {
    long double least;
    long double most;
};
Cut cutOf(const Trap& t)
{
    if (t.spread == Spread::Exponential)
        return {t.energy, t.energy + 40.0L * t.width};
    return {std::max(1e-6L, t.energy - 8.0L * t.width), t.energy + 8.0L * t.width};
}
long double shapeAt(const Trap& t, long double energy)
{
    const long double u = (energy - t.energy) / t.width;
    return t.spread == Spread::Exponential ? std::exp(-u) : std::exp(-u * u / 2);
}

// I(T) = integral of g(E) I_E(T) over the cut, each I_E the reference's;
// panels of the far tails, where the integrand is some 1e-16 of the
// density's peak times the level's, are done once they agree absolutely.
long double referenceCurrent(const Trap& trap, const Heating& heating, double temperature)
{
    const Cut cut = cutOf(trap);
    const long double norm = integrate([&](long double e) { return shapeAt(trap, e); }, cut.least, cut.most, 1e-15L);
    const double peak = firstOrderPeak(trap.energy, trap.frequency, heating.rate);
    Trap centre = trap;
    centre.spread = Spread::None;
    const std::vector<double> at{temperature};
    const long double scale =
        referenceCurve(centre, heating, kArea, std::vector<double>{peak})[0].current * (cut.most - cut.least);
    const auto depthAt = [&](long double energy) {
        Trap depth = trap;
        depth.spread = Spread::None;
        depth.energy = static_cast<double>(energy);
        return referenceCurve(depth, heating, kArea, at)[0];
    };
    const auto integrand = [&](long double energy) { return shapeAt(trap, energy) * depthAt(energy).current; };
    // General order below 1 has emptied the depths up to some E* and the
    // integrand falls to 0 there with a jump of its slope: each side alone.
    long double shallow = cut.least, deep = cut.most;
    if (trap.order == Order::General && trap.b < 1 && depthAt(shallow).filled == 0 && depthAt(deep).filled > 0) {
        for (int i = 0; i < 64; ++i) {
            const long double middle = (shallow + deep) / 2;
            (depthAt(middle).filled == 0 ? shallow : deep) = middle;
        }
        return (integrate(integrand, cut.least, deep, 1e-13L, 1e-16L * scale) +
                integrate(integrand, deep, cut.most, 1e-13L, 1e-16L * scale)) /
               norm;
    }
    return integrate(integrand, cut.least, cut.most, 1e-13L, 1e-16L * scale) / norm;
}

class DistributedAccuracyTest : public ::testing::TestWithParam<SpreadCase> {};

// 1e-9 relative at rows down to 1e-6 of the largest, from far on the rise
// to far on the fall of the spread peak.
TEST_P(DistributedAccuracyTest, MatchesTheReferenceIntegratedOverDepth)
{
    const SpreadCase& c = GetParam();
    const double peak = firstOrderPeak(c.trap.energy, c.trap.frequency, c.rate);
    const Heating heating{peak / 2, c.rate};
    const std::vector<double> temperatures = evenTemperatures(0.8 * peak, 1.25 * peak, 10);
    const DistributedCurve curve(c.trap, heating, kArea);
    std::vector<long double> got;
    std::vector<long double> expected;
    for (const double temperature : temperatures) {
        got.push_back(curve.currentAt(temperature));
        expected.push_back(referenceCurrent(c.trap, heating, temperature));
    }
    const ColumnCheck check = checkColumn(got, expected, 1e-9, 1e-6, 1e-6);
    EXPECT_EQ(check.failures, 0) << describe(check, temperatures);
}

INSTANTIATE_TEST_SUITE_P(Spreads, DistributedAccuracyTest,
                         ::testing::Values(spreadCase("GaussNarrow", 1.0, 1e12, 1, Spread::Gauss, 0.005),
                                           spreadCase("GaussMiddle", 1.0, 1e12, 1, Spread::Gauss, 0.05),
                                           spreadCase("GaussWide", 1.0, 1e12, 1, Spread::Gauss, 0.2),
                                           spreadCase("GaussShallowFast", 0.3, 1e8, 10, Spread::Gauss, 0.05),
                                           spreadCase("GaussCutAtZero", 0.1, 1e5, 0.1, Spread::Gauss, 0.03),
                                           spreadCase("GaussDeepSlow", 2.0, 1e15, 0.01, Spread::Gauss, 0.1),
                                           spreadCase("GaussGeneralB1p5", 1.0, 1e12, 1, Spread::Gauss, 0.05, 1.5, 3),
                                           spreadCase("GaussGeneralB2p5", 0.8, 1e10, 0.3, Spread::Gauss, 0.1, 2.5),
                                           spreadCase("ExpNarrow", 1.0, 1e12, 1, Spread::Exponential, 0.005),
                                           spreadCase("ExpMiddle", 1.0, 1e12, 1, Spread::Exponential, 0.03),
                                           spreadCase("ExpWideDeep", 2.0, 1e15, 0.01, Spread::Exponential, 0.1),
                                           spreadCase("ExpGeneralB2", 0.6, 1e9, 3, Spread::Exponential, 0.04, 2)),
                         [](const ::testing::TestParamInfo<SpreadCase>& param) { return param.param.name; });

// Below b = 1 each depth empties at a finite temperature, so every row on
// the fall has a kink in its integrand over E: 1e-9 of the reference split
// there, at rows every 1 K down the fall, where the kink missed by one panel
// showed at isolated rows (1.5e-4 at 414 K in the first case); the ramp's
// E2 form and a program of that one ramp alike.
class EmptyingAccuracyTest : public ::testing::TestWithParam<SpreadCase> {};

struct ProgramTotals final : kinetics::ProgramRows {
    void row(std::size_t, const kinetics::ProgramRow& r) override { totals.push_back(r.total); }
    std::vector<double> totals;
};

TEST_P(EmptyingAccuracyTest, MatchesTheReferenceSplitWhereTheDepthsEmptied)
{
    const SpreadCase& c = GetParam();
    const double peak = firstOrderPeak(c.trap.energy, c.trap.frequency, c.rate);
    const Heating heating{peak / 2, c.rate};
    std::vector<double> temperatures;
    for (double t = std::round(peak); t <= 1.2 * peak; t += 1)
        temperatures.push_back(t);
    const DistributedCurve curve(c.trap, heating, kArea);
    std::vector<long double> got;
    std::vector<long double> expected;
    for (const double temperature : temperatures) {
        got.push_back(curve.currentAt(temperature));
        expected.push_back(referenceCurrent(c.trap, heating, temperature));
    }
    const ColumnCheck check = checkColumn(got, expected, 1e-9, 1e-6, 1e-6);
    EXPECT_EQ(check.failures, 0) << describe(check, temperatures);
    // A program of the one ramp integrates each depth's own P the same way.
    const kinetics::PiecewiseHeating program(
        std::vector{kinetics::HeatingSegment::ramp(heating.startTemperature, c.rate, temperatures.back())});
    const kinetics::LaggedHeating sample(program, 0);
    std::vector<kinetics::ProgramPoint> points;
    for (const double temperature : temperatures)
        points.push_back({(temperature - heating.startTemperature) / c.rate, temperature, 0});
    ProgramTotals rows;
    kinetics::simulateProgramRows({&c.trap, 1}, sample, kArea, points, rows);
    const std::vector<long double> fromProgram(rows.totals.begin(), rows.totals.end());
    const ColumnCheck programCheck = checkColumn(fromProgram, expected, 1e-9, 1e-6, 1e-6);
    EXPECT_EQ(programCheck.failures, 0) << "program: " << describe(programCheck, temperatures);
}

INSTANTIATE_TEST_SUITE_P(GeneralBelowOne, EmptyingAccuracyTest,
                         ::testing::Values(spreadCase("GaussB0p5", 1.0, 1e12, 1, Spread::Gauss, 0.1, 0.5),
                                           spreadCase("GaussB0p8Room", 0.9, 1e11, 2, Spread::Gauss, 0.05, 0.8, 4),
                                           spreadCase("ExpB0p5", 1.0, 1e12, 1, Spread::Exponential, 0.03, 0.5)),
                         [](const ::testing::TestParamInfo<SpreadCase>& param) { return param.param.name; });

// A width of a micro-eV is the single level, within its curvature by E
// times the width squared.
TEST(DistributedCurveTest, NarrowSpreadIsTheSingleLevel)
{
    for (const Spread spread : {Spread::Gauss, Spread::Exponential}) {
        Trap trap{1.0, 1e12, kFilled, kFilled};
        const kinetics::TrapCurve single(trap, {250, 1}, kArea);
        trap.spread = spread;
        trap.width = 1e-6;
        // The exponential's mean lies its width above E.
        Trap shifted = trap;
        shifted.spread = Spread::None;
        shifted.energy += spread == Spread::Exponential ? 1e-6 : 0;
        const kinetics::TrapCurve centred(shifted, {250, 1}, kArea);
        const DistributedCurve curve(trap, {250, 1}, kArea);
        for (const double temperature : evenTemperatures(360, 400, 9))
            EXPECT_NEAR(curve.currentAt(temperature) / centred.currentAt(temperature), 1, 1e-7)
                << "at " << temperature << " K, single " << single.currentAt(temperature);
    }
}

// A spread of depths holds all of n0: the current integrated over time is
// n0 q S, a check of the cuts' normalisation (integrated to 1e-10: each
// row holds its own 1e-11).
TEST(DistributedCurveTest, ReleasesAllItsCarriers)
{
    for (const Spread spread : {Spread::Gauss, Spread::Exponential}) {
        Trap trap{1.0, 1e12, kFilled, kFilled};
        trap.spread = spread;
        trap.width = 0.08;
        const double rate = 2;
        const DistributedCurve curve(trap, {100, rate}, kArea);
        const long double charge =
            integrate([&](long double t) { return curve.currentAt(static_cast<double>(t)) / rate; }, 100.0L, 1600.0L,
                      1e-10L, 1e-12L * kFilled * kArea * kinetics::kElementaryCharge);
        EXPECT_NEAR(static_cast<double>(charge / (kFilled * kArea * kinetics::kElementaryCharge)), 1, 1e-9);
    }
}

}  // namespace
}  // namespace tsc::testing

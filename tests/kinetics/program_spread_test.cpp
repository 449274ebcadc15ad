// SPDX-License-Identifier: MIT
// Spread depths and dipole populations under heating programs, with and
// without a thermal lag: against the rate equation (and the lag) stepped by
// Runge-Kutta in long double over the program written out here piece by
// piece, integrated over E by the test tree's adaptive quadrature with the
// density written and normalised here; and continuous across the joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kinetics/dipole_curve.h"
#include "kinetics/heating_text.h"
#include "kinetics/program_simulation.h"
#include "tests/kinetics/kinetics_reference.h"
#include "tests/kinetics/lagged_step.h"

namespace tsc::testing {
namespace {

using kinetics::Order;
using kinetics::Spread;
using kinetics::Trap;
using Wide = long double;

constexpr Wide kCharge = 1.602176634e-19L;    // C
constexpr Wide kBoltzmann = 8.617333262e-5L;  // eV/K
constexpr double kArea = 2;                   // cm^2

// A segment of the heater's program: from `time` s at `temperature` K at
// `rate` K/s.
struct Piece {
    Wide time, temperature, rate;
};

struct ProgramCase {
    std::string name;
    const char* program;
    std::vector<Piece> pieces;  // the same, written out
    Wide lag;                   // s
    Trap level;                 // a dipole's given as its own equation below
    bool dipole;
    std::vector<double> times;  // the rows checked, s
};
void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

Wide heaterAt(const std::vector<Piece>& pieces, Wide t)
{
    const Piece* piece = &pieces.front();
    for (const Piece& p : pieces)
        if (t >= p.time)
            piece = &p;
    return piece->temperature + piece->rate * (t - piece->time);
}

// -dn/dt over nu exp(-E/kT): first and general order as kinetics/trap.h
// writes them; a dipole's -dP/dt = P / tau is first order in P.
Wide orderRate(const Trap& level, Wide n)
{
    if (level.order == Order::General)
        return n * std::pow(n / Wide(level.total), Wide(level.b) - 1);
    return n;
}

// The current of the single depth E at each of the case's times, by RK4 of
// dn/dt and dTs/dt in steps that stop at the joins, of at most 0.02 s and
// 0.01 over the level's rate (so that a shallow depth, emptied early, stays
// stable); a depth below 1e-30 of n0 is empty, and one that even at the
// program's hottest would release less than 1e-25 of itself gives none.
std::vector<Wide> steppedCurrents(const ProgramCase& c, Wide energy)
{
    const Trap& level = c.level;
    const Wide frequency = level.frequency;
    const auto sampleAt = [&](Wide t, Wide ts) { return c.lag > 0 ? ts : heaterAt(c.pieces, t); };
    const auto derivative = [&](Wide t, Wide n, Wide ts, Wide& dn, Wide& dts) {
        dn = -frequency * std::exp(-energy / (kBoltzmann * sampleAt(t, ts))) * orderRate(level, n);
        dts = c.lag > 0 ? (heaterAt(c.pieces, t) - ts) / c.lag : 0;
    };
    std::vector<Wide> currents;
    Wide t = 0, n = level.filled, ts = c.pieces.front().temperature, hottest = 0;
    for (const Piece& p : c.pieces)
        hottest = std::max(hottest, p.temperature);
    if (frequency * std::exp(-energy / (kBoltzmann * hottest)) * Wide(c.times.back()) < 1e-25L)
        return std::vector<Wide>(c.times.size(), 0);
    for (const double target : c.times) {
        while (t < target && n > 0) {
            const Wide rate = 2 * frequency * std::exp(-energy / (kBoltzmann * (sampleAt(t, ts) + 1)));
            Wide h = std::min({0.02L, 0.01L / rate, Wide(target) - t});
            for (const Piece& p : c.pieces)
                if (p.time > t && p.time - t < h)
                    h = p.time - t;
            testing::laggedRungeKuttaStep(derivative, t, h, n, ts);
            if (n < 1e-30L * level.filled)
                n = 0;
        }
        const Wide sample = sampleAt(t, ts);
        currents.push_back(kCharge * kArea * frequency * std::exp(-energy / (kBoltzmann * sample)) *
                           orderRate(level, n));
    }
    return currents;
}

// The density's cut and shape (kinetics/depth_distribution.h says where).
struct Cut {
    Wide least, most;
};
Cut cutOf(const Trap& t)
{
    if (t.spread == Spread::Exponential)
        return {t.energy, t.energy + 40.0L * t.width};
    return {std::max(1e-6L, t.energy - 8.0L * t.width), t.energy + 8.0L * t.width};
}
Wide shapeAt(const Trap& t, Wide energy)
{
    const Wide u = (energy - t.energy) / t.width;
    return t.spread == Spread::Exponential ? std::exp(-u) : std::exp(-u * u / 2);
}

// Every row's current integrated over E at once, the panels halved until
// each row's 15-point Kronrod and 7-point Gauss sums agree within 1e-12 of
// the panel or `floor` per eV: one RK4 run per depth serves every row.
using DepthRows = std::function<const std::vector<Wide>&(Wide energy)>;
void integrateRows(const DepthRows& at, Wide a, Wide b, Wide floor, std::vector<Wide>& sums, int depth = 0)
{
    std::vector<Wide> panel(sums.size());
    bool agree = true;
    for (std::size_t row = 0; row < sums.size(); ++row) {
        const KronrodPanel p = kronrodPanel([&](Wide e) { return at(e)[row]; }, a, b);
        panel[row] = p.kronrod;
        agree = agree && std::fabs(p.kronrod - p.gauss) <= std::max(1e-12L * std::fabs(p.kronrod), floor * (b - a));
    }
    if (agree || depth >= 40) {
        for (std::size_t row = 0; row < sums.size(); ++row)
            sums[row] += panel[row];
        return;
    }
    integrateRows(at, a, (a + b) / 2, floor, sums, depth + 1);
    integrateRows(at, (a + b) / 2, b, floor, sums, depth + 1);
}

std::vector<Wide> referenceCurrents(const ProgramCase& c)
{
    const Cut cut = cutOf(c.level);
    const Wide norm = integrate([&](Wide e) { return shapeAt(c.level, e); }, cut.least, cut.most, 1e-15L);
    std::map<Wide, std::vector<Wide>> byDepth;
    const DepthRows at = [&](Wide e) -> const std::vector<Wide>& {
        auto found = byDepth.find(e);
        if (found == byDepth.end()) {
            std::vector<Wide> weighted = steppedCurrents(c, e);
            for (Wide& current : weighted)
                current *= shapeAt(c.level, e);
            found = byDepth.emplace(e, std::move(weighted)).first;
        }
        return found->second;
    };
    const std::vector<Wide>& centre = at(c.level.energy);
    const Wide largest = *std::max_element(centre.begin(), centre.end());
    std::vector<Wide> currents(c.times.size());
    integrateRows(at, cut.least, cut.most, 1e-16L * largest, currents);
    for (Wide& current : currents)
        current /= norm;
    return currents;
}

class Collected final : public kinetics::ProgramRows {
public:
    void row(std::size_t, const kinetics::ProgramRow& r) override { totals.push_back(r.total); }
    std::vector<double> totals;
};

// The engine's rows at the case's times (each on the segment holding it).
std::vector<double> simulatedCurrents(const ProgramCase& c, const Trap& level)
{
    const kinetics::PiecewiseHeating program = kinetics::parseHeatingText(c.program);
    const kinetics::LaggedHeating heating(program, static_cast<double>(c.lag));
    std::vector<kinetics::ProgramPoint> points;
    for (const double t : c.times)
        points.push_back({t, program.temperature(t), program.segmentAt(t)});
    Collected rows;
    kinetics::simulateProgramRows({&level, 1}, heating, kArea, points, rows);
    return rows.totals;
}

Trap spreadLevel(double energy, Order order, double b, Spread spread, double width)
{
    Trap level{energy, 1e12, 1e10, 2e10, order, b};
    level.spread = spread;
    level.width = width;
    return level;
}

// The dipole of tau0 1e-12 s, P0 3e-9 C/cm^2, as the engine takes it.
const kinetics::Dipole kDipole{0.8, 1e-12, 3e-9, 0.03};

class ProgramSpread : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramSpread, AsTheSteppedRateEquationIntegratedOverDepth)
{
    const ProgramCase& c = GetParam();
    const Trap level = c.dipole ? kinetics::dipoleLevel(kDipole) : c.level;
    const std::vector<double> got = simulatedCurrents(c, level);
    const std::vector<Wide> expected = referenceCurrents(c);
    const Wide largest = *std::max_element(expected.begin(), expected.end());
    for (std::size_t row = 0; row < c.times.size(); ++row) {
        ASSERT_GT(expected[row], 1e-6L * largest) << "row " << row << " checks nothing";
        EXPECT_NEAR(static_cast<double>(got[row] / expected[row]), 1, 1e-9) << "at " << c.times[row] << " s";
    }
}

Trap dipoleAsWritten()
{
    // P in units of q per cm^2, so that the current is q S P / tau as a level's.
    Trap level{kDipole.energy, 1 / kDipole.tau0, kDipole.polarisation / 1.602176634e-19,
               kDipole.polarisation / 1.602176634e-19};
    level.spread = Spread::Gauss;
    level.width = kDipole.energySpread;
    return level;
}

std::string caseName(const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Programs, ProgramSpread,
                         ::testing::Values(
                             // Through a ramp, a hold at the peak's rise, a faster ramp and cooling.
                             ProgramCase{"GaussianFirstOrder",
                                         "300:1:360,hold:100,360:2:440,440:-1:400",
                                         {{0, 300, 1}, {60, 360, 0}, {160, 360, 2}, {200, 440, -1}},
                                         0,
                                         spreadLevel(1.0, Order::First, 1, Spread::Gauss, 0.05),
                                         false,
                                         {40, 60, 110, 160, 175, 190, 200, 215}},
                             ProgramCase{"ExponentialGeneralOrderLagged",
                                         "300:1:360,hold:100,360:2:440,440:-1:400",
                                         {{0, 300, 1}, {60, 360, 0}, {160, 360, 2}, {200, 440, -1}},
                                         5,
                                         spreadLevel(1.0, Order::General, 1.5, Spread::Exponential, 0.03),
                                         false,
                                         {50, 60, 100, 160, 180, 200, 210}},
                             ProgramCase{"DipoleGaussianLagged",
                                         "250:1:290,hold:60,290:2:360",
                                         {{0, 250, 1}, {40, 290, 0}, {100, 290, 2}},
                                         3,
                                         dipoleAsWritten(),
                                         true,
                                         {30, 40, 70, 100, 110, 120, 130}}),
                         caseName);

TEST(ProgramSpread, ContinuousAcrossJoins)
{
    const kinetics::PiecewiseHeating program = kinetics::parseHeatingText("300:1:360,hold:100,360:2:440,440:-1:400");
    const kinetics::LaggedHeating heating(program, 0);
    const Trap levels[] = {spreadLevel(1.0, Order::First, 1, Spread::Gauss, 0.05), kinetics::dipoleLevel(kDipole)};
    for (const Trap& level : levels)
        for (std::size_t i = 1; i < program.segments().size(); ++i) {
            const double join = program.startTime(i);
            std::vector<kinetics::ProgramPoint> points;
            for (const double t : {join - 1e-9, join, join + 1e-9})
                points.push_back({t, program.temperature(t), program.segmentAt(t)});
            Collected rows;
            kinetics::simulateProgramRows({&level, 1}, heating, kArea, points, rows);
            EXPECT_NEAR(rows.totals[0] / rows.totals[1], 1, 1e-7) << "join " << i;
            EXPECT_NEAR(rows.totals[2] / rows.totals[1], 1, 1e-7) << "join " << i;
        }
}

}  // namespace
}  // namespace tsc::testing

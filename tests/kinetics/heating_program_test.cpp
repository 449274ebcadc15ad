// SPDX-License-Identifier: MIT
// Heating programs of ramps and holds, with and without a thermal lag:
// the text and its refusals, and the independent levels' currents against
// the rate equation stepped by Runge-Kutta in long double here, with the
// program's temperature written out again piece by piece.
#include "kinetics/program_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "kinetics/heating_text.h"
#include "kinetics/physical_constants.h"
#include "kinetics/trap_curve.h"
#include "tests/kinetics/lagged_step.h"

namespace tsc::kinetics {
namespace {

using Wide = long double;

// 300 -> 380 K at 0.5 K/s (160 s), 200 s at 380 K, 380 -> 480 K at 2 K/s
// (50 s), 480 -> 400 K at -1 K/s (80 s).
constexpr const char* kProgram = "300:0.5:380,hold:200,380:2:480,480:-1:400";
// The heater of kProgram as a closed form of time, the reference's own copy: change one with the
// other, and the joins in steppedCurrents too. Neighbouring pieces agree at each join, 300 + 0.5 *
// 160 = 380 and 380 + 2 * 50 = 480, so it does not matter which piece takes the join itself.
Wide heaterAt(Wide t)
{
    if (t < 160)
        return 300 + 0.5L * t;
    if (t < 360)
        return 380;
    if (t < 410)
        return 380 + 2 * (t - 360);
    return 480 - (t - 410);
}

// The last three values are b, alpha and r; each matters to one order only, so first order ignores
// them.
const Trap kTrap{1.0, 1e12, 1e12, 1e12, Order::First, 1, 0, 0};

// -dn/dt / p(T) of each order, as kinetics/trap.h defines them.
Wide orderRate(const Trap& trap, Wide n)
{
    const Wide total = trap.total, n0 = trap.filled;
    switch (trap.order) {
    case Order::First: return n;
    case Order::Second: return n * n / total;
    case Order::General: return std::pow(n, Wide(trap.b)) / std::pow(total, Wide(trap.b) - 1);
    case Order::Mixed: {
        // Chosen so that n0 / (n0 + m) = alpha: alpha 0.3 with n0 1e12 gives m = 2.33e12. At n =
        // n0 the rate below is then n0 whatever alpha is.
        const Wide m = n0 * (1 - Wide(trap.alpha)) / Wide(trap.alpha);
        return n * (n + m) / (n0 + m);
    }
    // With r = 1 this is second order, n * n / total. With r = 2, total 3e12 and n = 1e12 it is
    // 1e24 / 5e12 = 2e11.
    case Order::Otor: return n * n / (n + Wide(trap.r) * (total - n));
    }
    return 0;
}

// dn/dt = -nu exp(-E/kTs) g(n) and dTs/dt = (Th - Ts)/tau (Ts = Th for tau
// 0), RK4 in steps of `dt` that stop at the joins, the current
// q nu exp(-E/kTs) g(n) at `times`.
std::vector<Wide> steppedCurrents(const Trap& trap, const std::vector<double>& times, Wide tau, Wide dt)
{
    // E/k in kelvin, about 11605 K for 1 eV.
    const Wide a = trap.energy / kBoltzmannEv;
    const auto derivative = [&](Wide t, Wide n, Wide ts, Wide& dn, Wide& dts) {
        // Without a lag ts keeps its starting 300 and is not read; the heater's temperature is
        // used directly, which also avoids dividing by tau = 0.
        const Wide temperature = tau > 0 ? ts : heaterAt(t);
        dn = -trap.frequency * std::exp(-a / temperature) * orderRate(trap, n);
        dts = tau > 0 ? (heaterAt(t) - ts) / tau : 0;
    };
    std::vector<Wide> currents;
    // The sample starts at the heater's own first temperature, so a lag builds up only once the
    // ramp moves.
    Wide t = 0, n = trap.filled, ts = 300;
    for (const double target : times) {
        // The state carries over from one target to the next, so `times` must ascend. A target of
        // 0 takes no step and gives the current of the starting filling.
        while (t < target) {
            Wide h = std::min(dt, Wide(target) - t);
            // The heater's slope jumps at a join, and a step across it would lose the method's
            // fourth order. Only joins strictly ahead count: one already reached would give h = 0
            // and the loop would never end.
            for (const Wide join : {160.0L, 360.0L, 410.0L})
                if (join > t && join - t < h)
                    h = join - t;
            testing::laggedRungeKuttaStep(derivative, t, h, n, ts);
        }
        const Wide temperature = tau > 0 ? ts : heaterAt(t);
        currents.push_back(kElementaryCharge * trap.frequency * std::exp(-a / temperature) * orderRate(trap, n));
    }
    return currents;
}

// Keeps the four numbers of a row and leaves its last member empty.
class Collected final : public ProgramRows {
public:
    void row(std::size_t, const ProgramRow& r) override { rows.push_back({r.time, r.heater, r.sample, r.total, {}}); }
    std::vector<ProgramRow> rows;
};

// Runs one level with an area of 1, as the reference's current has no area factor. Rows come back
// by value, so a caller may pass a temporary program.
std::vector<ProgramRow> simulated(const PiecewiseHeating& heater, double tau, double step, const Trap& trap = kTrap)
{
    const LaggedHeating heating(heater, tau);
    const std::vector<ProgramPoint> points = programPoints(heater, step, 1000000);
    Collected rows;
    simulateProgramRows({&trap, 1}, heating, 1, points, rows);
    return rows.rows;
}

// The rows must come from kProgram, whose temperature the reference has built in, and `tau` must
// be the one they were simulated with.
void expectAgainstSteps(const std::vector<ProgramRow>& rows, Wide tau, double tolerance, const Trap& trap = kTrap)
{
    std::vector<double> times;
    double peak = 0;
    for (const ProgramRow& r : rows) {
        times.push_back(r.time);
        peak = std::max(peak, r.total);
    }
    const std::vector<Wide> reference = steppedCurrents(trap, times, tau, 0.01L);
    // The comparison is relative, so rows at or below a millionth of the peak, where the level is
    // barely releasing or nearly empty, are left out.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (reference[i] > 1e-6 * peak) {
            EXPECT_NEAR(static_cast<double>(rows[i].total / reference[i]), 1, tolerance)
                << "row " << i << " at " << rows[i].time << " s";
        }
}

TEST(HeatingProgram, ReadsRampsHoldsAndCooling)
{
    const PiecewiseHeating program = parseHeatingText(kProgram);
    ASSERT_EQ(program.segments().size(), 4u);
    EXPECT_TRUE(program.segments()[1].isHold());
    EXPECT_EQ(program.segments()[1].start, 380);
    EXPECT_DOUBLE_EQ(program.duration(), 490);
    const std::vector<double> joins(program.joinTimes().begin(), program.joinTimes().end());
    EXPECT_EQ(joins, (std::vector<double>{160, 360, 410}));
    for (const double t : {0.0, 100.0, 159.9, 160.0, 250.0, 360.0, 385.5, 410.0, 450.0, 490.0})
        EXPECT_NEAR(program.temperature(t), static_cast<double>(heaterAt(t)), 1e-12) << t;
    // Rates are read well inside the segments, since at a join the rate has two one-sided values.
    EXPECT_EQ(program.rate(100), 0.5);
    EXPECT_EQ(program.rate(250), 0);
    EXPECT_EQ(program.rate(400), 2);
    EXPECT_EQ(program.rate(450), -1);
}

TEST(HeatingProgram, RefusesBadProgramsInOneLine)
{
    for (const char* text :
         {"", "300:0.5", "300:0.5:500,hold:0", "300:0.5:500,hold:-5", "hold:60", "300:0.5:500,490:1:600",
          "300:-0.5:500", "500:1:300", "300:0:500", "300:0.5:300", "300:x:500", "300:0.5:500,,", "300:0.5:500,hold:60s",
          "0:1:300", "300:nan:500", "300:0.5:inf"}) {
        // An exception of another type is not caught here and fails the test, so a refusal must be
        // std::invalid_argument.
        try {
            parseHeatingText(text);
            ADD_FAILURE() << "took '" << text << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }
}

TEST(HeatingProgram, RampHoldRampAndCoolingAgainstTheRateEquation)
{
    expectAgainstSteps(simulated(parseHeatingText(kProgram), 0, 0.5), 0, 1e-9);
}

TEST(HeatingProgram, EveryOrderAgainstItsRateEquation)
{
    // The same P(t) serves each order's own closed form in n.
    const PiecewiseHeating program = parseHeatingText(kProgram);
    // Where the rate uses the total, it differs from the filled density, so mixing up the two
    // would show; the mixed order's rate does not use it.
    for (const Trap& trap :
         {Trap{1.0, 1e12, 1e12, 2e12, Order::Second, 1, 0, 0}, Trap{1.0, 1e12, 1e12, 2e12, Order::General, 1.6, 0, 0},
          Trap{1.0, 1e12, 1e12, 1e12, Order::Mixed, 1, 0.3, 0}, Trap{1.0, 1e12, 1e12, 3e12, Order::Otor, 1, 0, 2}}) {
        SCOPED_TRACE(static_cast<int>(trap.order));
        expectAgainstSteps(simulated(program, 0, 1, trap), 0, 1e-9, trap);
    }
}

TEST(HeatingProgram, ContinuousAcrossJoinsWhereOnlyTheRateJumps)
{
    const PiecewiseHeating program = parseHeatingText(kProgram);
    const LaggedHeating heating(program, 0);
    // Starts at 1 because segment 0 begins the program and has no join before it.
    for (std::size_t i = 1; i < program.segments().size(); ++i) {
        const double join = program.startTime(i);
        std::vector<ProgramPoint> points;
        for (const double t : {join - 1e-9, join, join + 1e-9}) {
            const std::size_t segment = program.segmentAt(t);
            points.push_back({t, program.temperature(t), segment});
        }
        Collected rows;
        simulateProgramRows({&kTrap, 1}, heating, 1, points, rows);
        // The bound must leave room for real change within 1e-9 s: at 480 K the level empties at
        // 1e12 * exp(-24.18), about 32 per second, which alone alters the current by 3e-8.
        EXPECT_NEAR(rows.rows[0].total / rows.rows[1].total, 1, 1e-7) << "join " << i;
        EXPECT_NEAR(rows.rows[2].total / rows.rows[1].total, 1, 1e-7) << "join " << i;
        EXPECT_NE(program.rate(join - 1e-7), program.rate(join + 1e-7));
    }
}

TEST(HeatingProgram, AColdHoldChangesNothing)
{
    // At 150 K a 1 eV level releases nothing in an hour: the ramp after it
    // is the single ramp's, to rounding.
    const std::vector<ProgramRow> rows = simulated(parseHeatingText("150:1:150.5,hold:3600,150.5:1:500"), 0, 1);
    // The hold costs about 1e12 * exp(-77.4) * 3600 = 9e-19 of the carriers, below double
    // rounding, so a ramp without it must match at equal temperature. The 1e-300 keeps the
    // tolerance above 0 should a current underflow.
    const TrapCurve ramp(kTrap, Heating{150, 1}, 1);
    for (const ProgramRow& r : rows)
        if (r.time > 3600) {
            EXPECT_NEAR(r.total, ramp.currentAt(r.heater), 1e-12 * ramp.currentAt(r.heater) + 1e-300) << r.heater;
        }
}

TEST(HeatingProgram, LagFollowsTheLinearRampsClosedForm)
{
    const PiecewiseHeating ramp = parseHeatingText("300:2:500");
    const LaggedHeating lagged(ramp, 7);
    // The lag grows towards rate times tau, 14 K; after one tau, at 7 s, it is 14 * (1 - 1/e) =
    // 8.85 K.
    for (const double t : {0.0, 0.01, 1.0, 7.0, 30.0, 99.0})
        EXPECT_NEAR(lagged.temperature(t), 300 + 2 * t - 2 * 7 * (1 - std::exp(-t / 7)), 1e-11) << t;
}

TEST(HeatingProgram, LaggedSampleAgainstTheSteppedLag)
{
    // The sample across the joins of ramp, hold and cooling, and the
    // current the quadrature gives, against the lag stepped with the level.
    const PiecewiseHeating program = parseHeatingText(kProgram);
    const std::vector<ProgramRow> rows = simulated(program, 5, 2);
    expectAgainstSteps(rows, 5, 1e-9);
}

TEST(HeatingProgram, NoLagInTheLimit)
{
    const PiecewiseHeating program = parseHeatingText(kProgram);
    const std::vector<ProgramRow> none = simulated(program, 0, 1);
    const std::vector<ProgramRow> tiny = simulated(program, 1e-6, 1);
    ASSERT_EQ(none.size(), tiny.size());
    for (std::size_t i = 0; i < none.size(); ++i)
        EXPECT_NEAR(tiny[i].total, none[i].total, 1e-5 * none[i].total + 1e-30) << none[i].time;
}

}  // namespace
}  // namespace tsc::kinetics

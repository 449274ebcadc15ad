// SPDX-License-Identifier: MIT
// The interacting traps under a heating program: CVODE stopping at each
// join against the rate equations stepped by Runge-Kutta in extended
// precision on the program written out here piece by piece.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kinetics/heating_text.h"
#include "kinetics/interacting_solver.h"
#include "tests/kinetics/rate_equation_reference.h"

namespace tsc::kinetics {
namespace {

struct Rows final : InteractingRows {
    std::vector<double> light, free;
    std::vector<std::vector<double>> levels;  // traps then centres
    void row(std::size_t, const InteractingRow& r) override
    {
        light.push_back(r.recombinationRate);
        free.push_back(r.freeElectrons);
        levels.emplace_back(r.traps.begin(), r.traps.end());
        levels.back().insert(levels.back().end(), r.centres.begin(), r.centres.end());
    }
};

void expectClose(double actual, long double expected, long double largest, const char* what, std::size_t row)
{
    EXPECT_LE(std::fabs(actual - expected), 1e-6 * std::fabs(expected) + 1e-9 * largest)
        << what << " at row " << row << ": " << actual << " against " << static_cast<double>(expected);
}

TEST(InteractingHeating, RampHoldRampAndCoolingMatchRungeKutta)
{
    // Two traps that retrap, two centres (as interacting_accuracy_test):
    // the first trap's peak interrupted by a hold, the rate changed, then
    // cooling. Rows every 0.25 s, the joins among them.
    const InteractingModel model{{{1e10, 8e9, 0.8, 1e10, 1e-8}, {2e10, 1e10, 1.0, 1e11, 5e-9}},
                                 {{3e10, 1.2e10, 2e-8}, {1e10, 6e9, 5e-8}}};
    const PiecewiseHeating program = parseHeatingText("250:2:330,hold:20,330:4:450,450:-3:420");
    const auto temperature = [](long double t) -> long double {
        if (t < 40)
            return 250 + 2 * t;
        if (t < 60)
            return 330;
        if (t < 90)
            return 330 + 4 * (t - 60);
        return 450 - 3 * (t - 90);
    };
    std::vector<testing::ReferenceTrap> traps;
    for (const ElectronTrap& t : model.traps)
        traps.push_back({t.capacity, t.filled, t.energy, t.frequency, t.retrapping});
    std::vector<testing::ReferenceCentre> centres;
    for (const RecombinationCentre& c : model.centres)
        centres.push_back({c.capacity, c.filled, c.recombination});
    const int rowCount = 401;  // 100 s
    const auto reference = testing::rungeKuttaRows(traps, centres, temperature, 1e-4L, 2500, rowCount);
    std::vector<double> times;
    for (int r = 0; r < rowCount; ++r)
        times.push_back(0.25 * r);
    Rows rows;
    simulateInteracting(model, program, times, InteractingSolverSettings{}, rows);
    ASSERT_EQ(rows.light.size(), reference.size());
    long double largestLight = 0, largestFree = 0;
    for (const testing::ReferenceState& s : reference) {
        largestLight = std::max(largestLight, s.light);
        largestFree = std::max(largestFree, s.free);
    }
    for (std::size_t r = 0; r < reference.size(); ++r) {
        expectClose(rows.light[r], reference[r].light, largestLight, "TL", r);
        expectClose(rows.free[r], reference[r].free, largestFree, "n_c", r);
        for (std::size_t k = 0; k < 4; ++k)
            expectClose(rows.levels[r][k], k < 2 ? reference[r].n[k] : reference[r].m[k - 2], 3e10L,
                        k < 2 ? "trap" : "centre", r);
    }
}

// The peaks all on the first ramp, then a quiet hold: were the counters
// started afresh at the join, the hold's few steps would be all there is.
TEST(InteractingHeating, StatisticsAddUpOverTheJoins)
{
    const InteractingModel model{{{1e10, 8e9, 0.8, 1e10, 1e-8}, {2e10, 1e10, 1.0, 1e11, 5e-9}},
                                 {{3e10, 1.2e10, 2e-8}, {1e10, 6e9, 5e-8}}};
    const LinearRamp ramp(250, 2);
    const PiecewiseHeating program = parseHeatingText("250:2:470,hold:10");
    std::vector<double> rampTimes, programTimes;
    for (int r = 0; r <= 440; ++r)
        rampTimes.push_back(0.25 * r);
    programTimes = rampTimes;
    for (int r = 1; r <= 40; ++r)
        programTimes.push_back(110 + 0.25 * r);
    for (const RateEquationForm form : {RateEquationForm::Full, RateEquationForm::QuasiEquilibrium}) {
        Rows rampRows, programRows;
        const InteractingSolverStatistics alone =
            simulateInteracting(model, ramp, rampTimes, InteractingSolverSettings{form}, rampRows);
        const InteractingSolverStatistics whole =
            simulateInteracting(model, program, programTimes, InteractingSolverSettings{form}, programRows);
        EXPECT_GT(alone.steps, 100);
        EXPECT_GT(whole.steps, alone.steps);
        for (const InteractingSolverStatistics& s : {alone, whole}) {
            EXPECT_GE(s.rightHandSides, s.steps);
            EXPECT_GE(s.newtonIterations, s.steps);
            EXPECT_GE(s.factorisations, s.jacobians);
            EXPECT_GE(s.jacobians, 1);
            EXPECT_LT(s.errorTestFailures, s.steps);
        }
    }
}

}  // namespace
}  // namespace tsc::kinetics

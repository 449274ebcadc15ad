// SPDX-License-Identifier: MIT
// The interacting traps as CVODE integrates them, against a Runge-Kutta
// integration in extended precision, the OTOR closed form, each other's
// forms and the balance of charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kinetics/interacting_solver.h"
#include "kinetics/simulate.h"
#include "tests/kinetics/rate_equation_reference.h"

namespace tsc::kinetics {
namespace {

struct Rows final : InteractingRows {
    std::vector<InteractingRow> rows;
    std::vector<std::vector<double>> traps, centres;
    void row(std::size_t, const InteractingRow& r) override
    {
        rows.push_back(r);
        traps.emplace_back(r.traps.begin(), r.traps.end());
        centres.emplace_back(r.centres.begin(), r.centres.end());
        rows.back().traps = {};
        rows.back().centres = {};
    }
};

Rows solve(const InteractingModel& model, double start, double rate, const std::vector<double>& temperatures,
           const InteractingSolverSettings& settings)
{
    const LinearRamp ramp(start, rate);
    std::vector<double> times;
    for (const double t : temperatures)
        times.push_back(ramp.timeAt(t));
    Rows rows;
    simulateInteracting(model, ramp, times, settings, rows);
    return rows;
}

Rows solve(const InteractingModel& model, double start, double rate, const std::vector<double>& temperatures,
           RateEquationForm form)
{
    return solve(model, start, rate, temperatures, InteractingSolverSettings{form});
}

std::vector<double> grid(double start, double end, double step)
{
    std::vector<double> t;
    for (int i = 0; start + i * step <= end + 1e-9; ++i)
        t.push_back(start + i * step);
    return t;
}

// Within `relative` of the expected row, or of `floor` times the largest
// expected value where the row is in a tail.
void expectClose(const std::vector<double>& actual, const std::vector<long double>& expected, double relative,
                 double floor, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size());
    const long double largest = *std::max_element(expected.begin(), expected.end());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_LE(std::fabs(actual[i] - expected[i]), relative * std::fabs(expected[i]) + floor * largest)
            << what << " at row " << i << ": " << actual[i] << " against " << static_cast<double>(expected[i]);
}

// Two traps that retrap, two centres; the fastest capture about 600 1/s,
// moderate enough for the explicit reference at 0.1 ms.
InteractingModel twoByTwo()
{
    return {{{1e10, 8e9, 0.8, 1e10, 1e-8}, {2e10, 1e10, 1.0, 1e11, 5e-9}}, {{3e10, 1.2e10, 2e-8}, {1e10, 6e9, 5e-8}}};
}

// The rising edge too, where the band holds a millionth of its most and TL
// follows it: 1e-6 relative at every row down to 1e-6 of the peak, at the
// default atol and at one that leaves the levels 1e-12 of the charge (the
// band's own tolerance is far smaller: the band there holds some 1e-12).
void expectRisingEdge(const std::vector<double>& light, const std::vector<long double>& expected)
{
    const long double peak = *std::max_element(expected.begin(), expected.end());
    for (std::size_t r = 0; r < light.size(); ++r) {
        if (expected[r] >= 1e-6L * peak) {
            EXPECT_LE(std::fabs(light[r] - expected[r]), 1e-6L * expected[r])
                << "TL at row " << r << ", " << static_cast<double>(expected[r] / peak) << " of the peak";
        }
    }
}

TEST(InteractingAccuracy, FullFormMatchesRungeKuttaInExtendedPrecision)
{
    const InteractingModel model = twoByTwo();
    std::vector<testing::ReferenceTrap> traps;
    for (const ElectronTrap& t : model.traps)
        traps.push_back({t.capacity, t.filled, t.energy, t.frequency, t.retrapping});
    std::vector<testing::ReferenceCentre> centres;
    for (const RecombinationCentre& c : model.centres)
        centres.push_back({c.capacity, c.filled, c.recombination});
    // beta 2 K/s, rows every 0.5 K = 0.25 s = 2500 steps of 0.1 ms.
    const auto reference = testing::rungeKuttaRows(traps, centres, 250, 2, 1e-4L, 2500, 441);
    for (const double atol : {InteractingSolverSettings{}.absoluteTolerance, 1e-12}) {
        SCOPED_TRACE(::testing::Message() << "atol " << atol);
        const Rows rows = solve(model, 250, 2, grid(250, 470, 0.5), {RateEquationForm::Full, 1e-10, atol});
        ASSERT_EQ(rows.rows.size(), reference.size());
        std::vector<double> light, free;
        std::vector<long double> lightExpected, freeExpected;
        for (std::size_t r = 0; r < reference.size(); ++r) {
            light.push_back(rows.rows[r].recombinationRate);
            lightExpected.push_back(reference[r].light);
            free.push_back(rows.rows[r].freeElectrons);
            freeExpected.push_back(reference[r].free);
        }
        expectClose(light, lightExpected, 1e-6, 1e-9, "TL");
        expectClose(free, freeExpected, 1e-6, 1e-9, "n_c");
        expectRisingEdge(light, lightExpected);
        for (std::size_t k = 0; k < 4; ++k) {
            std::vector<double> level;
            std::vector<long double> expected;
            for (std::size_t r = 0; r < reference.size(); ++r) {
                level.push_back(k < 2 ? rows.traps[r][k] : rows.centres[r][k - 2]);
                expected.push_back(k < 2 ? reference[r].n[k] : reference[r].m[k - 2]);
            }
            expectClose(level, expected, 1e-6, 1e-9, k < 2 ? "trap" : "centre");
        }
    }
}

// One trap, one centre holding a hole for each electron: in quasi-equilibrium
// m = n and dn/dt = -p n^2 / (n + (A/Am) (N - n)), OTOR with R = A/Am.
TEST(InteractingAccuracy, QuasiEquilibriumOfOneTrapAndCentreIsOtor)
{
    for (const double r : {0.0, 0.01, 1.0, 10.0}) {
        for (const double filling : {1.0, 0.3}) {
            const double am = 1e-8, capacity = 1e10, filled = filling * capacity;
            const InteractingModel model{{{capacity, filled, 1.0, 1e12, r * am}}, {{2e10, filled, am}}};
            const std::vector<double> temperatures = grid(300, 520, 0.5);
            const Rows rows = solve(model, 300, 1, temperatures, RateEquationForm::QuasiEquilibrium);
            Trap otor{1.0, 1e12, filled, capacity, Order::Otor};
            otor.r = r;
            std::vector<double> current(temperatures.size());
            simulateCurrents({&otor, 1}, Heating{300, 1}, 1, temperatures, current, {});
            std::vector<double> light;
            std::vector<long double> expected;
            for (std::size_t i = 0; i < temperatures.size(); ++i) {
                light.push_back(rows.rows[i].recombinationRate);
                expected.push_back(current[i] / kElementaryCharge);  // q S dn/dt with S = 1 cm^2
            }
            SCOPED_TRACE(::testing::Message() << "R " << r << ", n0/N " << filling);
            expectClose(light, expected, 1e-6, 1e-9, "TL");
        }
    }
}

// Every capture coefficient 1e4 times larger leaves the quasi-equilibrium
// as it is (n_c scales by 1e-4, every product with it stays) and makes the
// band hold at most about 1e-6 of the electrons: the forms agree to that
// size. Row 0 is left out: the full form's band starts empty and fills
// within 1/(A N + Am M), about 0.1 ms.
TEST(InteractingAccuracy, QuasiEquilibriumMatchesFullFormWhereTheBandHoldsFew)
{
    InteractingModel model = twoByTwo();
    for (ElectronTrap& t : model.traps)
        t.retrapping *= 1e4;
    for (RecombinationCentre& c : model.centres)
        c.recombination *= 1e4;
    const std::vector<double> temperatures = grid(250.5, 470, 0.5);
    const Rows full = solve(model, 250, 2, temperatures, RateEquationForm::Full);
    const Rows quasi = solve(model, 250, 2, temperatures, RateEquationForm::QuasiEquilibrium);
    std::vector<double> light;
    std::vector<long double> expected;
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        EXPECT_LT(full.rows[i].freeElectrons, 1e-5 * (full.traps[i][0] + full.traps[i][1]));
        light.push_back(quasi.rows[i].recombinationRate);
        expected.push_back(full.rows[i].recombinationRate);
    }
    expectClose(light, expected, 1e-5, 1e-8, "TL");
}

// Simpson's rule over rows 0.05 K apart: the light given off so far is the
// charge that has left the traps and the band (the quasi-equilibrium keeps
// none in the band: its electrons are the traps').
TEST(InteractingAccuracy, ReleasedChargeIsTheTrappedChargeLessWhatRemains)
{
    const InteractingModel model = twoByTwo();
    const double rate = 2, step = 0.05, trapped = 1.8e10;
    for (const RateEquationForm form : {RateEquationForm::Full, RateEquationForm::QuasiEquilibrium}) {
        const Rows rows = solve(model, 250, rate, grid(250, 470, step), form);
        const double h = step / rate;
        double released = 0;
        for (std::size_t i = 2; i < rows.rows.size(); i += 2) {
            released += h / 3 *
                        (rows.rows[i - 2].recombinationRate + 4 * rows.rows[i - 1].recombinationRate +
                         rows.rows[i].recombinationRate);
            const double band = form == RateEquationForm::Full ? rows.rows[i].freeElectrons : 0;
            const double remaining = rows.traps[i][0] + rows.traps[i][1] + band;
            EXPECT_NEAR(released, trapped - remaining, 1e-6 * trapped) << "row " << i;
        }
    }
}

// n_c + sum n_i - sum m_j stays at its start, within the bound the solver's
// tolerances give.
TEST(InteractingAccuracy, ChargeNeutralityHoldsAtEveryRow)
{
    InteractingModel withFreeElectrons = twoByTwo();
    withFreeElectrons.centres[0].filled += 1e8;  // electrons in the band at the start
    for (const InteractingModel& model : {twoByTwo(), withFreeElectrons}) {
        const Rows rows = solve(model, 250, 2, grid(250, 470, 0.1), RateEquationForm::Full);
        double worst = 0;
        for (const InteractingRow& row : rows.rows)
            worst = std::max(worst, std::fabs(row.neutralityDeviation));
        EXPECT_LT(worst, 1e-9);
    }
}

// Traps of 1e30 cm-3 next to 2e9 electrons: retrapping holds the band at
// some 1e-22 of the charge, and the tolerances must follow the charge, not
// the largest capacity (which left them 1e21 times too loose). One trap
// and one centre with m0 = n0 is OTOR with R = A/Am; the band's share is
// far below the rows' 1e-6.
TEST(InteractingAccuracy, HugeCapacityNextToLittleChargeIsOtor)
{
    const double am = 1e-8, filled = 2e9, capacity = 1e30;
    const InteractingModel model{{{capacity, filled, 0.9, 1e11, 2 * am}}, {{1e11, filled, am}}};
    // Row 0 left out: the band starts empty, OTOR's in equilibrium.
    const std::vector<double> temperatures = grid(301, 600, 1);
    const Rows rows = solve(model, 300, 1, temperatures, RateEquationForm::Full);
    Trap otor{0.9, 1e11, filled, capacity, Order::Otor};
    otor.r = 2;
    std::vector<double> current(temperatures.size());
    simulateCurrents({&otor, 1}, Heating{300, 1}, 1, temperatures, current, {});
    std::vector<double> light;
    std::vector<long double> expected;
    for (std::size_t i = 0; i < temperatures.size(); ++i) {
        light.push_back(rows.rows[i].recombinationRate);
        expected.push_back(current[i] / kElementaryCharge);
    }
    expectClose(light, expected, 1e-6, 1e-9, "TL");
    expectRisingEdge(light, expected);
}

// BDF keeps the balance, a linear invariant, to rounding in every model
// the ranges allow; the check guards each row all the same, and says where.
TEST(InteractingAccuracy, RowBeyondTheNeutralityLimitFails)
{
    for (const double deviation : {0.0, -kNeutralityLimit, kNeutralityLimit}) {
        InteractingRow row;
        row.neutralityDeviation = deviation;
        EXPECT_NO_THROW(checkNeutrality(row));
    }
    for (const double deviation : {1.01 * kNeutralityLimit, -0.6, 1e259, static_cast<double>(NAN)}) {
        InteractingRow row;
        row.temperature = 412.5;
        row.time = 112.5;
        row.neutralityDeviation = deviation;
        try {
            checkNeutrality(row);
            ADD_FAILURE() << "accepted " << deviation;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("charge neutrality lost at 412.5 K (112.5 s): ", 0), 0) << e.what();
        }
    }
}

// Electrons in the band at the start, or nothing to capture them, leave
// the quasi-equilibrium no sound start: refused, where the full form runs.
TEST(InteractingAccuracy, QuasiEquilibriumRefusesBandElectronsAndNoCapture)
{
    InteractingModel excess = twoByTwo(), noCapture = twoByTwo();
    excess.centres[0].filled += 1e9;
    for (ElectronTrap& t : noCapture.traps)
        t.retrapping = 0;
    for (RecombinationCentre& c : noCapture.centres)
        c.recombination = 0;
    for (const InteractingModel& model : {excess, noCapture}) {
        EXPECT_FALSE(findFormFault(model, RateEquationForm::Full));
        const std::optional<ModelValueFault> fault = findFormFault(model, RateEquationForm::QuasiEquilibrium);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->table, "solver");
        EXPECT_EQ(fault->key, "form");
        EXPECT_THROW(solve(model, 250, 2, {250, 300}, RateEquationForm::QuasiEquilibrium), std::invalid_argument);
        const Rows full = solve(model, 250, 2, grid(250, 470, 1), RateEquationForm::Full);
        for (const InteractingRow& row : full.rows)
            EXPECT_LT(std::fabs(row.neutralityDeviation), 1e-9);
    }
}

// Capture so slow that release over capture puts more electrons in the band
// than the model holds: the quasi-equilibrium stops with its reason at that
// row, where the full form keeps the electrons it has.
TEST(InteractingAccuracy, QuasiEquilibriumStopsWhereTheBandWouldHoldMoreThanThereIs)
{
    InteractingModel weak = twoByTwo();
    for (ElectronTrap& t : weak.traps)
        t.retrapping = 0;
    for (RecombinationCentre& c : weak.centres)
        c.recombination = 1e-30;
    ASSERT_FALSE(findFormFault(weak, RateEquationForm::QuasiEquilibrium));
    try {
        solve(weak, 250, 2, grid(250, 470, 1), RateEquationForm::QuasiEquilibrium);
        ADD_FAILURE() << "the quasi-equilibrium ran on";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("puts more electrons in the band"), std::string::npos) << e.what();
    }
    double charge = 0;
    for (const RecombinationCentre& c : weak.centres)
        charge += c.filled;
    for (const InteractingRow& row : solve(weak, 250, 2, grid(250, 470, 1), RateEquationForm::Full).rows)
        EXPECT_LE(row.freeElectrons, charge * (1 + 1e-9));
}

TEST(InteractingAccuracy, RefusesValuesTheModelCannotHave)
{
    struct Case {
        InteractingModel model;
        const char* message;
    };
    const InteractingModel good = twoByTwo();
    InteractingModel negativeEnergy = good, overfilled = good, fewHoles = good, noCentre = good, hugeN = good,
                     fastS = good, fastA = good, fastCapture = good, empty = good, many = good;
    negativeEnergy.traps[1].energy = -1;
    overfilled.centres[1].filled = 2e10;
    fewHoles.centres[0].filled = 1e9;
    noCentre.centres.clear();
    hugeN.traps[0].capacity = 1e300;
    fastS.traps[1].frequency = 1e300;
    fastA.centres[1].recombination = 2;
    fastCapture.traps[0].capacity = 1e30;
    fastCapture.traps[0].retrapping = 1e-5;
    for (ElectronTrap& t : empty.traps)
        t.filled = 0;
    for (RecombinationCentre& c : empty.centres)
        c.filled = 0;
    many.traps.resize(kMostInteractingLevels - 1, good.traps[0]);
    for (const Case& c : {Case{negativeEnergy, "trap 2: E must be above 0 eV, not -1"},
                          Case{overfilled, "centre 2: m0 must be at most 1e+10 cm-3, not 2e+10"},
                          Case{fewHoles, "the centres must hold a hole for every trapped electron: sum of m0 "
                                         "7e+09 cm-3 below sum of n0 1.8e+10 cm-3"},
                          Case{noCentre, "give at least one [[centre]]"},
                          Case{hugeN, "trap 1: N must be between 1e-20 and 1e+30 cm-3, not 1e+300"},
                          Case{fastS, "trap 2: s must be between 1e-20 and 1e+30 1/s, not 1e+300"},
                          Case{fastA, "centre 2: Am must be between 0 and 1 cm3/s, not 2"},
                          Case{fastCapture, "trap 1: A N must be at most 1e+24 1/s, not 1e+25"},
                          Case{empty, "there are no carriers: every n0 and m0 is 0"},
                          Case{many, "centre 2: a model holds at most 1000 levels, traps and centres together"}}) {
        try {
            checkInteractingModel(c.model);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace tsc::kinetics

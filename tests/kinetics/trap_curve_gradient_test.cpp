// SPDX-License-Identifier: MIT
// The current's derivatives by E and ln(nu) that the fit's Jacobian reads,
// against Richardson-extrapolated central differences of the
// extended-precision reference (quadrature and bisection): no formula of the
// engine's derivative is in them.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "kinetics/trap.h"
#include "kinetics/trap_curve.h"
#include "tests/kinetics/kinetics_reference.h"

namespace tsc::testing {
namespace {

using kinetics::Heating;
using kinetics::Order;
using kinetics::Trap;

constexpr double kArea = 1.5;     // cm^2
constexpr double kFilled = 1e10;  // n0, cm^-2

struct GradientCase {
    std::string name;
    Trap trap;
    double rate;  // K/s
    // How far past the first-order peak the rows go, in E/kT: a general
    // order b < 1 empties at a finite temperature, where the current's
    // higher derivatives have no bound and differences cannot follow.
    double tail = 4;
};

// Names, not bytes, in a failure's parameter line.
void PrintTo(const GradientCase& c, std::ostream* out) { *out << c.name; }

Trap trapOf(double energy, double frequency, Order order, double totalRatio = 1, double parameter = 0)
{
    Trap trap{energy, frequency, kFilled, totalRatio * kFilled, order};
    if (order == Order::General)
        trap.b = parameter;
    else if (order == Order::Mixed)
        trap.alpha = parameter;
    else if (order == Order::Otor)
        trap.r = parameter;
    return trap;
}

std::vector<GradientCase> gradientCases()
{
    return {
        {"First", trapOf(1.0, 1e12, Order::First), 1},
        {"FirstShallowFast", trapOf(0.3, 1e6, Order::First), 20},
        {"FirstDeepSlow", trapOf(2.2, 1e20, Order::First), 0.05},
        {"Second", trapOf(1.0, 1e12, Order::Second), 1},
        {"SecondN3", trapOf(0.8, 1e10, Order::Second, 3), 0.1},
        {"GeneralB1p6", trapOf(1.0, 1e12, Order::General, 1, 1.6), 1},
        {"GeneralB0p7N2", trapOf(1.2, 1e13, Order::General, 2, 0.7), 2, 0},
        {"MixedA0p3", trapOf(1.0, 1e12, Order::Mixed, 1, 0.3), 1},
        {"MixedA0p95", trapOf(0.9, 1e11, Order::Mixed, 1, 0.95), 0.5},
        {"OtorR10", trapOf(1.0, 1e12, Order::Otor, 1, 10), 1},
        {"OtorR0p2N3", trapOf(1.1, 1e13, Order::Otor, 3, 0.2), 1},
        {"OtorR0", trapOf(0.9, 1e11, Order::Otor, 1, 0), 1},
    };
}

// The reference's current at each temperature for a changed trap.
std::vector<long double> referenceCurrents(const Trap& trap, const Heating& heating,
                                           const std::vector<double>& temperatures)
{
    std::vector<long double> currents;
    for (const ReferencePoint& point : referenceCurve(trap, heating, kArea, temperatures))
        currents.push_back(point.current);
    return currents;
}

// d current / d coordinate by central differences D at steps h, h/2 and
// h/4, extrapolated twice by Richardson's rule (error of order h^6);
// `shifted` gives the trap at the coordinate moved by a step, and the step
// it really took.
struct Shifted {
    Trap trap;
    long double step;
};
template <class Shift>
std::vector<long double> richardson(const Heating& heating, const std::vector<double>& temperatures, double h,
                                    Shift shifted)
{
    const auto central = [&](double step) {
        const Shifted up = shifted(step);
        const Shifted down = shifted(-step);
        const std::vector<long double> high = referenceCurrents(up.trap, heating, temperatures);
        const std::vector<long double> low = referenceCurrents(down.trap, heating, temperatures);
        std::vector<long double> slope(temperatures.size());
        for (std::size_t i = 0; i < slope.size(); ++i)
            slope[i] = (high[i] - low[i]) / (up.step - down.step);
        return slope;
    };
    const std::vector<long double> d1 = central(h);
    const std::vector<long double> d2 = central(h / 2);
    const std::vector<long double> d4 = central(h / 4);
    std::vector<long double> extrapolated(d1.size());
    for (std::size_t i = 0; i < d1.size(); ++i) {
        const long double coarse = (4 * d2[i] - d1[i]) / 3;
        const long double fine = (4 * d4[i] - d2[i]) / 3;
        extrapolated[i] = (16 * fine - coarse) / 15;
    }
    return extrapolated;
}

class TrapCurveGradient : public ::testing::TestWithParam<GradientCase> {};

// Across the whole peak, from where it rises to well into its tail; the
// derivatives cross zero near the peak, where the check is absolute.
TEST_P(TrapCurveGradient, MatchesExtrapolatedDifferencesOfTheReference)
{
    const GradientCase& c = GetParam();
    const Trap& trap = c.trap;
    const double a = trap.energy / kinetics::kBoltzmannEv;
    const double peak = firstOrderPeak(trap.energy, trap.frequency, c.rate);
    const Heating heating{a / (a / peak + 12), c.rate};
    const std::vector<double> temperatures = evenTemperatures(a / (a / peak + 6), a / (a / peak - c.tail), 41);

    const kinetics::TrapCurve curve(trap, heating, kArea);
    std::vector<long double> current;
    std::vector<long double> byEnergy;
    std::vector<long double> byLogFrequency;
    for (const double t : temperatures) {
        const kinetics::CurrentGradient gradient = curve.currentGradientAt(t);
        current.push_back(gradient.current);
        byEnergy.push_back(gradient.byEnergy);
        byLogFrequency.push_back(gradient.byLogFrequency);
    }

    // Steps of kT/32 in E and of 1/32 in ln(nu) (and their halves and
    // quarters): the current changes by a few percent, the h^6 term stays
    // below 1e-9 and the reference's rounding near 1e-15.
    const double energyStep = kinetics::kBoltzmannEv * peak / 32;
    const std::vector<long double> energySlope = richardson(heating, temperatures, energyStep, [&](double step) {
        Trap moved = trap;
        moved.energy = trap.energy + step;
        return Shifted{moved, static_cast<long double>(moved.energy) - trap.energy};
    });
    const std::vector<long double> frequencySlope = richardson(heating, temperatures, 1.0 / 32, [&](double step) {
        Trap moved = trap;
        moved.frequency = trap.frequency * std::exp(step);
        return Shifted{moved, std::log(static_cast<long double>(moved.frequency) / trap.frequency)};
    });

    const std::vector<long double> reference = referenceCurrents(trap, heating, temperatures);
    const ColumnCheck currentCheck = checkColumn(current, reference, 1e-9, 1e-6, 1e-9);
    EXPECT_EQ(currentCheck.failures, 0) << "current: " << describe(currentCheck, temperatures);
    const ColumnCheck energyCheck = checkColumn(byEnergy, energySlope, 1e-7, 1e-2, 1e-8);
    EXPECT_EQ(energyCheck.failures, 0) << "dI/dE: " << describe(energyCheck, temperatures);
    const ColumnCheck frequencyCheck = checkColumn(byLogFrequency, frequencySlope, 1e-7, 1e-2, 1e-8);
    EXPECT_EQ(frequencyCheck.failures, 0) << "dI/dln nu: " << describe(frequencyCheck, temperatures);
}

INSTANTIATE_TEST_SUITE_P(Orders, TrapCurveGradient, ::testing::ValuesIn(gradientCases()),
                         [](const ::testing::TestParamInfo<GradientCase>& row) { return row.param.name; });

// Nothing left, nothing released: a level emptied long before gives a
// current of 0 and derivatives of 0, not 0 * inf. (A second-order level
// never empties: its current falls as 1/P^2.)
TEST(TrapCurveGradient, EmptiedLevelHasNoSlope)
{
    for (const Order order : {Order::First, Order::General, Order::Mixed, Order::Otor}) {
        SCOPED_TRACE(static_cast<int>(order));
        const Trap trap = trapOf(0.5, 1e12, order, 1, order == Order::Mixed ? 0.5 : order == Order::General ? 0.7 : 0);
        const kinetics::TrapCurve curve(trap, {100, 1}, kArea);
        const kinetics::CurrentGradient gradient = curve.currentGradientAt(2000);
        EXPECT_EQ(gradient.current, 0);
        EXPECT_EQ(gradient.byEnergy, 0);
        EXPECT_EQ(gradient.byLogFrequency, 0);
    }
}

}  // namespace
}  // namespace tsc::testing

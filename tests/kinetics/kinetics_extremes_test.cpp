// SPDX-License-Identifier: MIT
// The kinetics engine at the ends of what the trap's rules accept: a level
// emptied to the last density a double holds, and the corners of E, nu, the
// densities and each order's parameter under heatings from slow to fast.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kinetics/trap.h"
#include "kinetics/trap_curve.h"

namespace tsc::testing {
namespace {

using kinetics::Heating;
using kinetics::Order;
using kinetics::Trap;
using kinetics::TrapCurve;

struct Shape {
    const char* name;
    Order order;
    double totalRatio;  // N / n0
    double b = 1;
    double alpha = 0;
    double r = 0;
};

const Shape kShapes[] = {
    {"first", Order::First, 1},           {"second", Order::Second, 1},
    {"second N3", Order::Second, 3},      {"general b0.5", Order::General, 3, 0.5},
    {"general b2", Order::General, 1, 2}, {"mixed alpha0.5", Order::Mixed, 1, 1, 0.5},
    {"otor R0", Order::Otor, 1, 1, 0, 0}, {"otor R0 N3", Order::Otor, 3, 1, 0, 0},
    {"otor R1", Order::Otor, 1, 1, 0, 1}, {"otor R1e16", Order::Otor, 1, 1, 0, 1e16},
};

Trap trapOf(const Shape& shape, double energy, double frequency, double filled)
{
    return {energy, frequency, filled, filled * shape.totalRatio, shape.order, shape.b, shape.alpha, shape.r};
}

// 1 eV at 1e10 /s heated at 1 K/s from 300 to 700 K: past about 560 K the
// first order's n0 exp(-P) is below the least double. Once nothing is left
// a level releases nothing; OTOR at R = 0 is the first order row by row.
TEST(KineticsExtremes, AnEmptiedLevelReleasesNothing)
{
    const Heating heating{300, 1};
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const TrapCurve curve(trapOf(shape, 1.0, 1e10, 1e10), heating, 1.0);
        int emptied = 0;
        for (int t = 300; t <= 700; ++t) {
            const double current = curve.currentAt(t);
            ASSERT_TRUE(std::isfinite(current) && current >= 0) << t << " K: " << current;
            if (curve.filledAt(t) == 0) {
                ++emptied;
                EXPECT_EQ(current, 0) << t << " K";
            }
        }
        if (shape.order == Order::First || (shape.order == Order::Otor && shape.r == 0)) {
            EXPECT_GT(emptied, 100);
        }
    }
    for (const double totalRatio : {1.0, 3.0}) {
        const Shape first{"first", Order::First, totalRatio};
        const Shape otor{"otor R0", Order::Otor, totalRatio};
        const TrapCurve firstCurve(trapOf(first, 1.0, 1e10, 1e10), heating, 1.0);
        const TrapCurve otorCurve(trapOf(otor, 1.0, 1e10, 1e10), heating, 1.0);
        for (int t = 300; t <= 700; ++t) {
            EXPECT_EQ(otorCurve.currentAt(t), firstCurve.currentAt(t)) << t << " K, N " << totalRatio << " n0";
        }
    }
}

// Every corner of the accepted ranges (E 1e-6 to 100 eV, nu up to 1e50 /s,
// densities 1e-40 to 1e40 cm^-2, b, alpha and R at their extremes) under
// heatings from 1e-300 to 1e300 K/s, from the start on to a thousand times
// its temperature: a finite current of at least 0 and a filled density
// between 0 and n0 everywhere. (Exactness is the accuracy table's; here
// overflow and 0 / 0 are the question.)
TEST(KineticsExtremes, AcceptedCornersGiveFiniteCurrents)
{
    std::vector<Shape> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.push_back({"general b1e-300", Order::General, 1, 1e-300});
    shapes.push_back({"general b1-1e-15", Order::General, 1, 1 - 1e-15});
    shapes.push_back({"general b1e300", Order::General, 1, 1e300});
    shapes.push_back({"mixed alpha1e-300", Order::Mixed, 1, 1, 1e-300});
    shapes.push_back({"mixed alpha1-1e-16", Order::Mixed, 1, 1, 1 - 1.1e-16});
    shapes.push_back({"otor R1e-300", Order::Otor, 1, 1, 0, 1e-300});
    shapes.push_back({"otor R1e300", Order::Otor, 1, 1, 0, 1e300});
    shapes.push_back({"otor R1e300 N3", Order::Otor, 3, 1, 0, 1e300});
    const double energies[] = {1e-6, 0.01, 1, 100};
    const double frequencies[] = {1e-300, 1, 1e12, 1e50};
    const double densities[] = {1e-40, 1, 1e40};
    const double totals[] = {1, 1e80};  // N / n0, N capped at 1e40
    const double rates[] = {1e-300, 1e-10, 1, 1e300};
    const double starts[] = {1, 200};
    const double factors[] = {1, 1 + 1e-15, 1.01, 2, 10, 1000};
    int failures = 0;
    for (const Shape& shape : shapes) {
        for (const double energy : energies) {
            for (const double frequency : frequencies) {
                for (const double filled : densities) {
                    for (const double ratio : totals) {
                        if (ratio != 1 && shape.order != Order::Second && shape.order != Order::General &&
                            shape.order != Order::Otor) {
                            continue;
                        }
                        Trap trap = trapOf(shape, energy, frequency, filled);
                        trap.total = std::fmax(filled, std::fmin(trap.total * ratio, 1e40));
                        for (const double rate : rates) {
                            for (const double start : starts) {
                                const TrapCurve curve(trap, Heating{start, rate}, 1.0);
                                for (const double factor : factors) {
                                    const double t = start * factor;
                                    const double current = curve.currentAt(t);
                                    const double n = curve.filledAt(t);
                                    if (!(std::isfinite(current) && current >= 0 && n >= 0 && n <= filled) &&
                                        ++failures <= 5) {
                                        ADD_FAILURE()
                                            << shape.name << ", E " << energy << " eV, nu " << frequency << " /s, n0 "
                                            << filled << ", N " << trap.total << ", beta " << rate << " K/s, T0 "
                                            << start << " K, T " << t << " K: current " << current << " A, n " << n;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tsc::testing

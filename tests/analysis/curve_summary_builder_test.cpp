// SPDX-License-Identifier: MIT
// The row-by-row summary against the whole columns scanned plainly, on
// curves chosen to trip its bookkeeping: a second, larger peak after the
// first has died away, ties, plateaus, zeros and negative currents; its
// energy and verdict on glow peaks computed by quadrature
// (tests/analysis/glow_peak_reference.h).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "analysis/composite_peak.h"
#include "analysis/curve_summary_builder.h"
#include "kinetics/physical_constants.h"
#include "tests/analysis/glow_peak_reference.h"

namespace tsc::analysis {
namespace {

// The analysis reads energies with the very constant the kinetics computes
// them with, not a copy that could drift from it.
constexpr bool sameObject(const double& a, const double& b) { return &a == &b; }
static_assert(sameObject(kBoltzmannEv, kinetics::kBoltzmannEv));

struct Curve {
    std::vector<double> t;
    std::vector<double> i;
};

// Whole-column scans of the definitions.
struct Expected {
    std::size_t peak = 0;
    bool inside = false;
    double low = kNaN;
    double high = kNaN;
    std::size_t riseFirst = 0;
    std::size_t riseCount = 0;
};

Expected scan(const Curve& c)
{
    Expected e;
    const std::size_t n = c.i.size();
    for (std::size_t r = 0; r < n; ++r)
        if (c.i[r] > c.i[e.peak])
            e.peak = r;
    const double im = c.i[e.peak];
    for (std::size_t r = e.peak + 1; r < n; ++r)
        e.inside = e.inside || c.i[r] < im;
    const auto at = [&](std::size_t a, std::size_t b) {
        return c.t[a] + (im / 2 - c.i[a]) / (c.i[b] - c.i[a]) * (c.t[b] - c.t[a]);
    };
    for (std::size_t r = e.peak; r-- > 0;)
        if (c.i[r] < im / 2) {
            e.low = at(r, r + 1);
            break;
        }
    for (std::size_t r = e.peak + 1; r < n; ++r)
        if (c.i[r] < im / 2) {
            e.high = at(r - 1, r);
            break;
        }
    std::size_t r = e.peak;
    while (r > 0 && c.i[r - 1] >= 0.01 * im)
        --r;
    e.riseFirst = r;
    while (r < e.peak && c.i[r] <= 0.1 * im) {
        ++e.riseCount;
        ++r;
    }
    return e;
}

CurveSummary summaryOf(const Curve& c) { return summarizeCurve(c.t, c.i); }

void expectSame(double actual, double expected, const char* what)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    else
        EXPECT_NEAR(actual, expected, 1e-12 * std::abs(expected)) << what;
}

// A sum of Gaussian bumps on a 1 K grid, with plateaus, zeros and noise.
Curve randomCurve(std::mt19937_64& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    Curve c;
    const int rows = 5 + static_cast<int>(unit(random) * 400);
    const int bumps = 1 + static_cast<int>(unit(random) * 3);
    std::vector<double> centre(bumps), width(bumps), height(bumps);
    for (int b = 0; b < bumps; ++b) {
        centre[b] = unit(random) * rows;
        width[b] = 1 + unit(random) * 40;
        height[b] = std::pow(10.0, unit(random) * 4);
    }
    const double noise = unit(random) < 0.5 ? 0 : 0.05;
    for (int r = 0; r < rows; ++r) {
        double current = 0;
        for (int b = 0; b < bumps; ++b)
            current += height[b] * std::exp(-std::pow((r - centre[b]) / width[b], 2));
        current *= 1 + noise * (unit(random) - 0.5);
        if (unit(random) < 0.03)
            current = 0;
        if (unit(random) < 0.02)
            current = -current;
        if (unit(random) < 0.05 && r > 0)
            current = c.i.back();  // a plateau, or a tie with the peak
        c.t.push_back(100 + r);
        c.i.push_back(current);
    }
    return c;
}

TEST(CurveSummaryBuilder, AgreesWithWholeColumnScansOnRandomCurves)
{
    std::mt19937_64 random(20261216);
    for (int k = 0; k < 3000; ++k) {
        const Curve c = randomCurve(random);
        SCOPED_TRACE(k);
        const Expected e = scan(c);
        const CurveSummary s = summaryOf(c);
        ASSERT_EQ(s.rows, c.i.size());
        EXPECT_EQ(s.peakTemperature, c.t[e.peak]);
        EXPECT_EQ(s.peakCurrent, c.i[e.peak]);
        EXPECT_EQ(s.peakInsideRange, e.inside);
        if (!(c.i[e.peak] > 0))
            continue;
        expectSame(s.halfMaxLow, e.low, "T1");
        expectSame(s.halfMaxHigh, e.high, "T2");
        // Which rows the initial rise used: refit them here.
        if (e.riseCount >= kFewestRiseRows && c.i[e.riseFirst] <= 0.1 * c.i[e.peak]) {
            double sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (std::size_t r = e.riseFirst; r < e.riseFirst + e.riseCount; ++r) {
                const double x = 1 / c.t[r], y = std::log(c.i[r]);
                sx += x, sy += y, sxx += x * x, sxy += x * y;
            }
            const double n = static_cast<double>(e.riseCount);
            const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
            EXPECT_NEAR(s.energyInitialRise, -kBoltzmannEv * slope, 1e-6 * std::abs(kBoltzmannEv * slope));
        } else {
            EXPECT_TRUE(std::isnan(s.energyInitialRise));
        }
    }
}

TEST(CurveSummaryBuilder, EdgeCases)
{
    // No rows; one row; a flat zero curve; ties (the first wins); a later,
    // larger peak after the first died away completely.
    EXPECT_EQ(summaryOf({}).rows, 0u);
    EXPECT_TRUE(std::isnan(summaryOf({}).peakCurrent));
    const CurveSummary one = summaryOf({{300}, {2e-9}});
    EXPECT_EQ(one.peakTemperature, 300);
    EXPECT_FALSE(one.peakInsideRange);
    EXPECT_TRUE(std::isnan(one.fwhm));

    const CurveSummary flat = summaryOf({{1, 2, 3}, {0, 0, 0}});
    EXPECT_EQ(flat.peakTemperature, 1);
    EXPECT_FALSE(flat.peakInsideRange);
    EXPECT_TRUE(std::isnan(flat.halfMaxLow));

    const CurveSummary ties = summaryOf({{1, 2, 3, 4}, {1, 4, 4, 1}});
    EXPECT_EQ(ties.peakTemperature, 2);
    EXPECT_TRUE(ties.peakInsideRange);
    EXPECT_DOUBLE_EQ(ties.halfMaxLow, 1 + 1.0 / 3);
    EXPECT_DOUBLE_EQ(ties.halfMaxHigh, 3 + 2.0 / 3);
    EXPECT_EQ(ties.currentSum, 10);
    EXPECT_EQ(summaryOf({{0, 0.5, 2}, {2, 4, 0}}).currentIntegral, 4.5);  // trapezoids on an uneven grid

    Curve twoPeaks;
    for (int r = 0; r < 400; ++r) {
        twoPeaks.t.push_back(r + 1);
        twoPeaks.i.push_back(std::exp(-std::pow((r - 80) / 10.0, 2)) + 3 * std::exp(-std::pow((r - 300) / 10.0, 2)));
    }
    const CurveSummary second = summaryOf(twoPeaks);
    EXPECT_EQ(second.peakTemperature, 301);
    EXPECT_NEAR(second.halfMaxLow, 301 - 10 * std::sqrt(std::log(2.0)), 0.05);
    EXPECT_NEAR(second.halfMaxHigh, 301 + 10 * std::sqrt(std::log(2.0)), 0.05);
}

// Rows whose current is NaN or infinite are counted and skipped: the
// summary is that of the finite rows alone, bit for bit, bar the count and
// the range of temperatures given.
TEST(CurveSummaryBuilder, SkipsNonFiniteRows)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double strange[] = {std::nan(""), -std::nan(""), inf, -inf};
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int k = 0; k < 500; ++k) {
        SCOPED_TRACE(k);
        const Curve finite = randomCurve(random);
        Curve mixed;
        std::size_t skipped = 0;
        const auto addStrange = [&](double t) {
            mixed.t.push_back(t);
            mixed.i.push_back(strange[static_cast<int>(unit(random) * 4)]);
            ++skipped;
        };
        if (k % 2 == 0)
            addStrange(finite.t.front() - 1);
        for (std::size_t r = 0; r < finite.t.size(); ++r) {
            if (unit(random) < 0.1)
                addStrange(finite.t[r] - 0.5);
            mixed.t.push_back(finite.t[r]);
            mixed.i.push_back(finite.i[r]);
        }
        if (k % 3 == 0)
            addStrange(finite.t.back() + 1);
        const CurveSummary a = summaryOf(finite);
        const CurveSummary b = summaryOf(mixed);
        EXPECT_EQ(b.rows, mixed.t.size());
        EXPECT_EQ(b.skippedRows, skipped);
        EXPECT_EQ(a.skippedRows, 0u);
        EXPECT_EQ(b.firstTemperature, mixed.t.front());
        EXPECT_EQ(b.lastTemperature, mixed.t.back());
        for (const auto& [x, y] : {std::pair{a.peakTemperature, b.peakTemperature},
                                   {a.peakCurrent, b.peakCurrent},
                                   {a.currentSum, b.currentSum},
                                   {a.currentIntegral, b.currentIntegral},
                                   {a.halfMaxLow, b.halfMaxLow},
                                   {a.halfMaxHigh, b.halfMaxHigh},
                                   {a.energyInitialRise, b.energyInitialRise},
                                   {a.energyPeakShape, b.energyPeakShape}})
            EXPECT_TRUE(x == y || (std::isnan(x) && std::isnan(y))) << x << " vs " << y;
        EXPECT_EQ(a.peakInsideRange, b.peakInsideRange);
    }
    // Nothing finite at all: the rows are counted, nothing else is known.
    const CurveSummary none = summaryOf({{1, 2}, {std::nan(""), inf}});
    EXPECT_EQ(none.rows, 2u);
    EXPECT_EQ(none.skippedRows, 2u);
    EXPECT_EQ(none.lastTemperature, 2);
    EXPECT_TRUE(std::isnan(none.peakCurrent));
    EXPECT_EQ(none.currentIntegral, 0);
}

// A long run with one peak keeps the rows near its peak only.
TEST(CurveSummaryBuilder, KeepsOnlyThePeaksNeighbourhood)
{
    CurveSummaryBuilder builder;
    std::size_t mostKept = 0;
    for (int r = 0; r < 1'000'000; ++r) {
        builder.add(r, std::exp(-std::pow((r - 5000) / 50.0, 2)));
        mostKept = std::max(mostKept, builder.keptRows());
    }
    EXPECT_LT(mostKept, 400u);  // the rows within 1 % of the peak: about 215
    EXPECT_EQ(builder.keptRows(), 1u);
    EXPECT_NEAR(builder.summary().fwhm, 2 * 50 * std::sqrt(std::log(2.0)), 0.01);
    // The Gaussian's integral, 50 sqrt(pi): trapezoids are exact to rounding
    // for a smooth peak that dies away at both ends.
    EXPECT_NEAR(builder.summary().currentIntegral, 50 * std::sqrt(std::acos(-1.0)), 1e-9);
}

}  // namespace
}  // namespace tsc::analysis

namespace tsc::analysis {
namespace {

using testing::GlowPeak;

// The rows of reference glow peaks, each scaled to its own height, every
// 0.5 K from 300 K to `to`.
Curve rowsOf(std::vector<std::pair<GlowPeak, double>> peaks, double to)
{
    Curve c;
    for (double at = 300.5; at <= to; at += 0.5)
        c.t.push_back(at);
    c.i.assign(c.t.size(), 0.0);
    for (auto& [peak, height] : peaks) {
        peak.start = 300;
        const double tm = testing::exactPeak(peak, 300, to);
        const double top = std::exp(static_cast<double>(testing::logCurrent(peak, tm)));
        const std::vector<double> current = testing::glowCurrents(peak, c.t);
        for (std::size_t r = 0; r < c.t.size(); ++r)
            c.i[r] += current[r] / top * height;
    }
    return c;
}

TEST(CurveSummaryBuilder, PeakShapeEnergyOfFirstSecondAndGeneralOrder)
{
    // Chen's mu_g-dependent omega energy, as analyze reads it; his
    // first-order formula read 0.81 eV on the peak of b = 1.5. Within 4 %,
    // what his coefficients interpolated between first and second order
    // give analyze on a peak of b = 1.5 (tests/analysis/peak_analysis_test.cpp).
    for (const double order : {1.0, 1.5, 2.0}) {
        const Curve c = rowsOf({{GlowPeak{1.0, 1e12, order, 1e10, 1}, 1e-9}}, 520);
        const CurveSummary s = summarizeCurve(c.t, c.i);
        EXPECT_NEAR(s.energyPeakShape, 1.0, 0.04) << "b " << order;
        EXPECT_LT(s.energyPeakShapeSd, 0.03) << "b " << order;
        EXPECT_FALSE(s.composite) << "b " << order;
    }
}

TEST(CurveSummaryBuilder, CompositeForAMaximumNoSinglePeakHas)
{
    // About 15 K apart, alike: one maximum whose upper side is too long
    // (tests/analysis/composite_peak_test.cpp).
    const GlowPeak low{1.0, 5e12, 1, 1e10, 1};
    const GlowPeak high{1.06, 5e12, 1, 1e10, 1};
    const Curve c = rowsOf({{low, 1e-9}, {high, 1e-9}}, 480);
    const CurveSummary s = summarizeCurve(c.t, c.i);
    EXPECT_GT(s.symmetryFactor, kSingleSymmetryMost);
    EXPECT_TRUE(s.composite);
}

}  // namespace
}  // namespace tsc::analysis

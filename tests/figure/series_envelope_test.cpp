// SPDX-License-Identifier: MIT
#include "figure/series_envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace tsc::figure {
namespace {

using Polyline = std::vector<EnvelopePoint>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SeriesEnvelope, AColumnKeepsItsFirstLowestHighestAndLastInXOrder)
{
    struct Case {
        std::vector<EnvelopePoint> added;
        Polyline drawn;
    };
    const Case cases[] = {
        {{{0, 5}, {1, 2}, {2, 9}, {3, 4}}, {{0, 5}, {1, 2}, {2, 9}, {3, 4}}},
        // The highest before the lowest: a peak is drawn up, then down.
        {{{0, 5}, {1, 9}, {2, 7}, {3, 1}, {4, 3}}, {{0, 5}, {1, 9}, {3, 1}, {4, 3}}},
        // The first is also the lowest, or the highest: drawn once, the line
        // never turning back to it.
        {{{0, 1}, {1, 6}, {2, 3}}, {{0, 1}, {1, 6}, {2, 3}}},
        {{{0, 9}, {1, 2}, {2, 5}}, {{0, 9}, {1, 2}, {2, 5}}},
        {{{2, 8}}, {{2, 8}}},
    };
    for (const Case& c : cases) {
        SeriesEnvelope envelope(0, 4, 1);
        for (const EnvelopePoint& point : c.added)
            envelope.add(point.x, point.y);
        EXPECT_EQ(envelope.runs(), std::vector<Polyline>{c.drawn});
    }
}

TEST(SeriesEnvelope, PointsFallInEqualColumnsOfX)
{
    SeriesEnvelope envelope(300, 500, 4);
    // 50 K per column; the range's end belongs to the last one, and so does
    // an end overshot by a rounding error.
    for (double x : {300.0, 349.9, 350.0, 460.0, 500.0, 500.0 + 1e-11})
        envelope.add(x, x);
    const auto columns = envelope.columns();
    ASSERT_EQ(columns.size(), 4U);
    EXPECT_EQ(columns[0].first, (EnvelopePoint{300, 300}));
    EXPECT_EQ(columns[0].last, (EnvelopePoint{349.9, 349.9}));
    EXPECT_EQ(columns[1].first, (EnvelopePoint{350, 350}));
    EXPECT_EQ(columns[1].last, (EnvelopePoint{350, 350}));
    EXPECT_TRUE(columns[2].empty);
    EXPECT_EQ(columns[3].first, (EnvelopePoint{460, 460}));
    EXPECT_EQ(columns[3].highest, (EnvelopePoint{500 + 1e-11, 500 + 1e-11}));
    // Empty columns do not break the line.
    EXPECT_EQ(envelope.runs().size(), 1U);
}

TEST(SeriesEnvelope, ASkippedPointBreaksTheLine)
{
    const EnvelopePoint skipped[] = {{2.5, kNaN}, {2.5, kInf}, {2.5, -kInf}, {-1, 1}, {11, 1}, {kNaN, 1}};
    for (const EnvelopePoint& gap : skipped) {
        SeriesEnvelope envelope(0, 10, 10);
        envelope.add(0.5, 1);
        envelope.add(1.5, 2);
        envelope.add(gap.x, gap.y);
        envelope.add(3.5, 3);
        envelope.add(4.5, 4);
        const std::vector<Polyline> expected{{{0.5, 1}, {1.5, 2}}, {{3.5, 3}, {4.5, 4}}};
        EXPECT_EQ(envelope.runs(), expected) << gap.x << ", " << gap.y;
        EXPECT_EQ(envelope.yRange()->high, 4);
    }
}

TEST(SeriesEnvelope, YRangeIsThatOfTheFinitePoints)
{
    SeriesEnvelope envelope(0, 1, 8);
    EXPECT_FALSE(envelope.yRange());
    envelope.add(0.5, kNaN);
    EXPECT_FALSE(envelope.yRange());
    envelope.add(0.1, -2e-12);
    envelope.add(0.9, 7e-9);
    envelope.add(0.95, kInf);
    ASSERT_TRUE(envelope.yRange());
    EXPECT_EQ(envelope.yRange()->low, -2e-12);
    EXPECT_EQ(envelope.yRange()->high, 7e-9);
}

TEST(SeriesEnvelope, MemoryDoesNotGrowWithThePoints)
{
    constexpr int kColumns = 800;
    constexpr std::int64_t kPoints = 10'000'000;
    SeriesEnvelope envelope(300, 500, kColumns);
    const EnvelopeColumn* storage = envelope.columns().data();
    // A peak one point wide in the middle of a flat run: it keeps its height.
    const std::int64_t peakAt = kPoints / 2 + 3;
    for (std::int64_t i = 0; i < kPoints; ++i) {
        const double x = 300 + 200 * static_cast<double>(i) / static_cast<double>(kPoints - 1);
        envelope.add(x, i == peakAt ? 1e-6 : 1e-9);
    }
    EXPECT_EQ(envelope.columns().size(), static_cast<std::size_t>(kColumns));
    EXPECT_EQ(envelope.columns().data(), storage);
    const std::vector<Polyline> runs = envelope.runs();
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_LE(runs.front().size(), 4U * kColumns);
    double highest = 0;
    for (const EnvelopePoint& point : runs.front())
        highest = std::max(highest, point.y);
    EXPECT_EQ(highest, 1e-6);
    EXPECT_EQ(runs.front().front().x, 300);
    EXPECT_EQ(runs.front().back().x, 500);
}

TEST(SeriesEnvelope, RefusesAnUnusableRangeOrColumnCount)
{
    EXPECT_THROW(SeriesEnvelope(1, 0, 10), std::invalid_argument);
    EXPECT_THROW(SeriesEnvelope(0, kInf, 10), std::invalid_argument);
    EXPECT_THROW(SeriesEnvelope(kNaN, 1, 10), std::invalid_argument);
    EXPECT_THROW(SeriesEnvelope(0, 1, 0), std::invalid_argument);
    // A range of one X is a single column's worth.
    SeriesEnvelope point(5, 5, 3);
    point.add(5, 1);
    EXPECT_EQ(point.columns()[0].first, (EnvelopePoint{5, 1}));
}

}  // namespace
}  // namespace tsc::figure

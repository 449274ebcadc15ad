// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "cli/plot_points.h"

namespace tsc::cli {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kExact = PlotPoints::kExactPoints;

// A run's currents by row; the temperatures ascend by one from 200.
struct Currents {
    const char* name;
    double (*current)(std::size_t row);
};

// A cheap, repeatable noise in [0, 1).
double noise(std::size_t row)
{
    std::uint64_t z = row * 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9u;
    return static_cast<double>(z >> 11) * 0x1p-53;
}

const Currents kRuns[] = {
    {"glow peak",
     [](std::size_t row) { return std::exp(-std::pow((static_cast<double>(row) - 150'000) / 40'000, 2)); }},
    {"noise", [](std::size_t row) { return noise(row) - 0.5; }},
    // Breaks of one point, runs of breaks, and lone finite points between them.
    {"noise with breaks",
     [](std::size_t row) {
         if (row % 997 == 0)
             return kNaN;
         if (row % 50'000 < 300)
             return row % 2 ? kInf : -kInf;
         if (row % 7'919 < 5)
             return row % 2 ? noise(row) : kInf;
         return noise(row);
     }},
    {"no finite current after the first", [](std::size_t row) { return row == 0 ? 1.0 : kNaN; }},
    // Also the first and the last row of each run above break the line.
    {"breaks at the ends",
     [](std::size_t row) { return row % 100'000 == 0 || row % 100'000 == 99'999 ? kInf : noise(row); }},
};

bool isFinite(const PlotPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool same(const PlotPoint& a, const PlotPoint& b)
{
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y);
}

std::vector<PlotPoint> pointsOf(const Currents& run, std::size_t rows)
{
    std::vector<PlotPoint> points(rows);
    for (std::size_t row = 0; row < rows; ++row)
        points[row] = PlotPoint{200.0 + static_cast<double>(row), run.current(row)};
    return points;
}

std::vector<PlotPoint> collected(const std::vector<PlotPoint>& points)
{
    PlotPoints plot;
    for (const PlotPoint& point : points)
        plot.add(point);
    return plot.points();
}

struct Span {
    double min = kInf;
    double max = -kInf;
    void widen(double v)
    {
        if (std::isfinite(v)) {
            min = std::min(min, v);
            max = std::max(max, v);
        }
    }
};

TEST(PlotPoints, KeepsEveryPointWhileTheRunIsShort)
{
    for (const Currents& run : kRuns)
        for (const std::size_t rows : {std::size_t{0}, std::size_t{1}, PlotPoints::kLegendPoints, kExact}) {
            SCOPED_TRACE(std::string(run.name) + ", rows " + std::to_string(rows));
            const std::vector<PlotPoint> points = pointsOf(run, rows);
            const std::vector<PlotPoint> kept = collected(points);
            ASSERT_EQ(kept.size(), points.size());
            EXPECT_TRUE(std::equal(kept.begin(), kept.end(), points.begin(), same));
        }
}

// Beyond the exact points: the first points exact for the legend, a
// subsequence of the points with the same axis spans, every point's current
// within the span drawn near it, and the line broken exactly where the points
// break it, in a number of points that does not grow with the run.
TEST(PlotPoints, DecimatesLongRunsFaithfullyInBoundedSize)
{
    constexpr std::size_t kDrawnAtMost = 40'000;
    for (const Currents& run : kRuns)
        for (const std::size_t rows : {kExact + 1, 3 * kExact, 20 * kExact}) {
            SCOPED_TRACE(std::string(run.name) + ", rows " + std::to_string(rows));
            const std::vector<PlotPoint> points = pointsOf(run, rows);
            const std::vector<PlotPoint> kept = collected(points);
            ASSERT_LE(kept.size(), kDrawnAtMost);
            ASSERT_GE(kept.size(), PlotPoints::kLegendPoints);
            EXPECT_TRUE(std::equal(kept.begin(), kept.begin() + PlotPoints::kLegendPoints, points.begin(), same));

            // Each kept point is the point of its row, in row order.
            std::vector<std::size_t> rowOf(kept.size());
            for (std::size_t k = 0; k < kept.size(); ++k) {
                rowOf[k] = static_cast<std::size_t>(kept[k].x - 200);
                ASSERT_TRUE(same(kept[k], points[rowOf[k]])) << "kept point " << k;
                ASSERT_TRUE(k == 0 || rowOf[k] > rowOf[k - 1]) << "kept point " << k;
            }
            EXPECT_EQ(rowOf.back(), rows - 1);  // the X span's end

            Span allY, keptY;
            for (const PlotPoint& p : points)
                allY.widen(p.y);
            for (const PlotPoint& p : kept)
                keptY.widen(p.y);
            EXPECT_EQ(keptY.min, allY.min);
            EXPECT_EQ(keptY.max, allY.max);

            // Two kept finite neighbours are joined; so must be every point between them.
            for (std::size_t k = 1; k < kept.size(); ++k) {
                if (!isFinite(kept[k - 1]) || !isFinite(kept[k]))
                    continue;
                for (std::size_t row = rowOf[k - 1] + 1; row < rowOf[k]; ++row)
                    ASSERT_TRUE(isFinite(points[row])) << "a line across the break at row " << row;
            }

            // Buckets are narrower than the run's 1/2048, so within twice that
            // the kept points span each point's current.
            const double reach = static_cast<double>(rows) / 1024;
            std::size_t from = 0, to = 0;
            for (const PlotPoint& p : points) {
                if (!isFinite(p))
                    continue;
                while (kept[from].x < p.x - reach)
                    ++from;
                while (to < kept.size() && kept[to].x <= p.x + reach)
                    ++to;
                Span near;
                for (std::size_t k = from; k < to; ++k)
                    near.widen(kept[k].y);
                ASSERT_LE(near.min, p.y) << "at " << p.x;
                ASSERT_GE(near.max, p.y) << "at " << p.x;
            }
        }
}

}  // namespace
}  // namespace tsc::cli

// SPDX-License-Identifier: MIT
#pragma once
// The points of a line series, kept in ascending X order. Points with equal
// X stay in the order of their arrival; Y follows its X.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>


namespace tsc {

struct ChartPoint {
    double x = 0;
    double y = 0;
};

struct ValueRange {
    double min = 0;
    double max = 0;
};

class SeriesPoints {
public:
    // Appends when X is at least the last point's X; otherwise inserts after
    // the last point, walking back from the end, whose X is not greater.
    // Returns the position at which the point now stands.
    std::size_t addXY(double x, double y);

    // Leaves the points exactly as addXY for each of `batch` in order would,
    // in one pass over the stored points per ascending run of the batch.
    void addAll(std::span<const ChartPoint> batch);

    void clear();

    std::size_t count() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    const ChartPoint& operator[](std::size_t index) const { return points_[index]; }
    std::span<const ChartPoint> all() const { return points_; }

    // The span of the finite values, or nothing when there is none.
    std::optional<ValueRange> xRange() const;
    std::optional<ValueRange> yRange() const;

private:
    void mergeAscendingRun(std::span<const ChartPoint> run);

    std::vector<ChartPoint> points_;
};

}  // namespace tsc

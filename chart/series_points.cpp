// SPDX-License-Identifier: MIT
#include "chart/series_points.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tsc {
namespace {

template <class Accessor>
std::optional<ValueRange> finiteRange(std::span<const ChartPoint> points, Accessor value)
{
    std::optional<ValueRange> range;
    for (const ChartPoint& point : points) {
        const double v = value(point);
        if (!std::isfinite(v))
            continue;
        if (!range)
            range = ValueRange{v, v};
        range->min = std::min(range->min, v);
        range->max = std::max(range->max, v);
    }
    return range;
}

}  // namespace

std::size_t SeriesPoints::addXY(double x, double y)
{
    // A point at or beyond the last X stops the walk at once: it is appended.
    std::size_t position = points_.size();
    while (position > 0 && points_[position - 1].x > x)
        --position;
    points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(position), ChartPoint{x, y});
    return position;
}

void SeriesPoints::addAll(std::span<const ChartPoint> batch)
{
    std::size_t begin = 0;
    while (begin < batch.size()) {
        std::size_t end = begin + 1;
        while (end < batch.size() && batch[end].x >= batch[end - 1].x)
            ++end;
        mergeAscendingRun(batch.subspan(begin, end - begin));
        begin = end;
    }
}

void SeriesPoints::clear()
{
    points_.clear();
    points_.shrink_to_fit();
}

// Within an ascending run each point stops its walk at the run's previous
// point at the latest, so the points the run's last point walks over are the
// stored tail greater than it, those the one before walks over the next
// stretch greater than that one, and so on: one merge from the back.
void SeriesPoints::mergeAscendingRun(std::span<const ChartPoint> run)
{
    if (run.empty())
        return;
    if (points_.empty() || run.front().x >= points_.back().x) {
        points_.insert(points_.end(), run.begin(), run.end());
        return;
    }
    std::size_t stored = points_.size();
    points_.resize(stored + run.size());
    std::size_t target = points_.size();
    for (std::size_t k = run.size(); k-- > 0;) {
        const double x = run[k].x;
        while (stored > 0 && points_[stored - 1].x > x)
            points_[--target] = std::move(points_[--stored]);
        points_[--target] = run[k];
    }
}

std::optional<ValueRange> SeriesPoints::xRange() const
{
    return finiteRange(all(), [](const ChartPoint& p) { return p.x; });
}

std::optional<ValueRange> SeriesPoints::yRange() const
{
    return finiteRange(all(), [](const ChartPoint& p) { return p.y; });
}

}  // namespace tsc

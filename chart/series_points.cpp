#include "series_points.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tsc {
namespace {

template <class Value>
std::optional<TValueRange> FiniteRange(std::span<const TChartPoint> points, Value value)
{
    std::optional<TValueRange> range;
    for (const TChartPoint& point : points) {
        const double v = value(point);
        if (!std::isfinite(v))
            continue;
        if (!range)
            range = TValueRange{v, v};
        range->Min = std::min(range->Min, v);
        range->Max = std::max(range->Max, v);
    }
    return range;
}

}  // namespace

std::size_t TSeriesPoints::AddXY(double x, double y, const QString& label, TColor color)
{
    // A point at or beyond the last X stops the walk at once: it is appended.
    std::size_t position = points_.size();
    while (position > 0 && points_[position - 1].X > x)
        --position;
    points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(position), TChartPoint{x, y, label, color});
    return position;
}

void TSeriesPoints::AddAll(std::span<const TChartPoint> batch)
{
    std::size_t begin = 0;
    while (begin < batch.size()) {
        std::size_t end = begin + 1;
        while (end < batch.size() && batch[end].X >= batch[end - 1].X)
            ++end;
        MergeAscendingRun(batch.subspan(begin, end - begin));
        begin = end;
    }
}

void TSeriesPoints::Clear()
{
    points_.clear();
    points_.shrink_to_fit();
}

// Within an ascending run each point stops its walk at the run's previous
// point at the latest, so the points the run's last point walks over are the
// stored tail greater than it, those the one before walks over the next
// stretch greater than that one, and so on: one merge from the back.
void TSeriesPoints::MergeAscendingRun(std::span<const TChartPoint> run)
{
    if (run.empty())
        return;
    if (points_.empty() || run.front().X >= points_.back().X) {
        points_.insert(points_.end(), run.begin(), run.end());
        return;
    }
    std::size_t stored = points_.size();
    points_.resize(stored + run.size());
    std::size_t target = points_.size();
    for (std::size_t k = run.size(); k-- > 0;) {
        const double x = run[k].X;
        while (stored > 0 && points_[stored - 1].X > x)
            points_[--target] = std::move(points_[--stored]);
        points_[--target] = run[k];
    }
}

std::optional<TValueRange> TSeriesPoints::XRange() const
{
    return FiniteRange(All(), [](const TChartPoint& p) { return p.X; });
}

std::optional<TValueRange> TSeriesPoints::YRange() const
{
    return FiniteRange(All(), [](const TChartPoint& p) { return p.Y; });
}

}  // namespace tsc

// SPDX-License-Identifier: MIT
#include "figure/series_envelope.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace tsc::figure {
namespace {

// Temperatures summed step by step overshoot the end by a rounding error;
// such a point still belongs to the last column.
constexpr double kRangeSlack = 1e-9;

// Leaves out a point equal to the run's last one, so a column that holds a single point, its
// first, lowest, highest and last at once, adds one vertex instead of four.
void append(std::vector<EnvelopePoint>& run, EnvelopePoint point)
{
    if (run.empty() || run.back() != point)
        run.push_back(point);
}

}  // namespace

SeriesEnvelope::SeriesEnvelope(double xMin, double xMax, int columns) : xMin_(xMin), xMax_(xMax)
{
    // The finiteness tests are needed beside the comparison: a NaN compares false with anything,
    // so xMin > xMax alone would let it through.
    if (!std::isfinite(xMin) || !std::isfinite(xMax) || xMin > xMax)
        throw std::invalid_argument("a series envelope needs a finite X range from low to high");
    if (columns < 1)
        throw std::invalid_argument("a series envelope needs at least one column");
    columns_.resize(static_cast<std::size_t>(columns));
}

std::optional<std::size_t> SeriesEnvelope::columnOf(double x) const
{
    const double width = xMax_ - xMin_;
    const double slack = width * kRangeSlack;
    if (!(x >= xMin_ - slack && x <= xMax_ + slack))  // also refuses NaN
        return std::nullopt;
    // An accepted x equals xMin here, so the division below would be 0 / 0, and a NaN cannot be
    // converted to an index.
    if (width == 0)
        return 0;
    // With 5 columns over 0 to 10, an x of 4 gives place 2 and column 2; an x of 10 gives 5, which
    // the clamp brings back to 4.
    const double place = (x - xMin_) / width * static_cast<double>(columns_.size());
    const double last = static_cast<double>(columns_.size() - 1);
    return static_cast<std::size_t>(std::clamp(place, 0.0, last));
}

void SeriesEnvelope::add(double x, double y)
{
    const std::optional<std::size_t> index = std::isfinite(y) ? columnOf(x) : std::nullopt;
    if (!index) {
        broken_ = true;
        return;
    }
    EnvelopeColumn& column = columns_[*index];
    const EnvelopePoint point{x, y};
    if (column.empty) {
        // Only a column's first point records whether the line was broken before it; a break later
        // in the same column is forgotten when the next point clears broken_.
        column = EnvelopeColumn{false, !broken_, point, point, point, point};
    } else {
        if (y < column.lowest.y)
            column.lowest = point;
        if (y > column.highest.y)
            column.highest = point;
        column.last = point;
    }
    broken_ = false;
}

std::optional<ValueRange> SeriesEnvelope::yRange() const
{
    std::optional<ValueRange> range;
    for (const EnvelopeColumn& column : columns_) {
        // An empty column's points are zeros that would pull the range towards 0.
        if (column.empty)
            continue;
        if (!range)
            range = ValueRange{column.lowest.y, column.highest.y};
        range->low = std::min(range->low, column.lowest.y);
        range->high = std::max(range->high, column.highest.y);
    }
    return range;
}

std::vector<std::vector<EnvelopePoint>> SeriesEnvelope::runs() const
{
    std::vector<std::vector<EnvelopePoint>> result;
    for (const EnvelopeColumn& column : columns_) {
        if (column.empty)
            continue;
        // Points added from high to low X can leave the leftmost column marked as joined, so the
        // empty test is what guarantees a run for back() to return.
        if (result.empty() || !column.joinsPrevious)
            result.emplace_back();
        std::vector<EnvelopePoint>& run = result.back();
        // In X order, so the line never turns back on itself: where an
        // extremum repeats the first point, a turn would darken the overlap.
        std::array<EnvelopePoint, 4> points{column.first, column.lowest, column.highest, column.last};
        std::stable_sort(points.begin(), points.end(),
                         [](const EnvelopePoint& a, const EnvelopePoint& b) { return a.x < b.x; });
        for (const EnvelopePoint& point : points)
            append(run, point);
    }
    return result;
}

}  // namespace tsc::figure

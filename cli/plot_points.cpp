// SPDX-License-Identifier: MIT
#include "cli/plot_points.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tsc::cli {
namespace {

// The chart breaks its line at a point whose X or Y is not finite.
bool isFinite(const PlotPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// Beyond any run; keeps the conversion defined for absurd X.
constexpr double kHighestIndex = 0x1p62;

}  // namespace

void PlotPoints::add(PlotPoint point)
{
    if (!decimating_) {
        if (exact_.size() < kExactPoints) {
            exact_.push_back(point);
            return;
        }
        // One point too many: all but the first go to buckets from now on.
        decimating_ = true;
        origin_ = exact_[kLegendPoints].x;
        for (std::size_t k = kLegendPoints; k < exact_.size(); ++k)
            addToBuckets(exact_[k]);
        exact_.resize(kLegendPoints);
        exact_.shrink_to_fit();
    }
    addToBuckets(point);
}

std::int64_t PlotPoints::bucketIndex(double x) const
{
    const double slot = std::floor((x - origin_) / width_);
    // Before the origin (or not a number): counted to the last bucket.
    if (!(slot >= 0))
        return 0;
    return static_cast<std::int64_t>(std::min(slot, kHighestIndex));
}

void PlotPoints::addToBuckets(PlotPoint point)
{
    const std::uint64_t order = added_++;
    std::int64_t index = bucketIndex(point.x);
    while (buckets_.size() == kMaxBuckets && index > buckets_.back().index) {
        mergeBuckets();
        index = bucketIndex(point.x);
    }
    if (buckets_.empty() || index > buckets_.back().index) {
        Bucket bucket;
        bucket.index = index;
        bucket.breaksAtStart = bucket.breaksAtEnd = breaks_;
        buckets_.push_back(bucket);
    }
    Bucket& bucket = buckets_.back();

    if (!isFinite(point)) {
        ++breaks_;
        lastBreak_ = point;
        bucket.lastBreak = point;
        bucket.breaksAtEnd = breaks_;
        return;
    }
    const Kept kept{point, order, breaks_, lastBreak_};
    if (!bucket.hasFinite) {
        bucket.hasFinite = true;
        bucket.first = bucket.lowest = bucket.highest = kept;
    }
    // Strict comparisons: of equal values the earliest stays.
    if (point.y < bucket.lowest.point.y)
        bucket.lowest = kept;
    if (point.y > bucket.highest.point.y)
        bucket.highest = kept;
    bucket.last = kept;
}

void PlotPoints::mergeBuckets()
{
    std::size_t count = 0;
    for (Bucket bucket : buckets_) {
        bucket.index /= 2;
        if (count > 0 && buckets_[count - 1].index == bucket.index)
            buckets_[count - 1] = merged(buckets_[count - 1], bucket);
        else
            buckets_[count++] = bucket;
    }
    buckets_.resize(count);
    width_ *= 2;
}

PlotPoints::Bucket PlotPoints::merged(const Bucket& left, const Bucket& right)
{
    Bucket both = left;
    both.breaksAtEnd = right.breaksAtEnd;
    if (right.lastBreak)
        both.lastBreak = right.lastBreak;
    if (!right.hasFinite)
        return both;
    if (!left.hasFinite) {
        both.hasFinite = true;
        both.first = right.first;
        both.lowest = right.lowest;
        both.highest = right.highest;
    }
    if (right.lowest.point.y < both.lowest.point.y)
        both.lowest = right.lowest;
    if (right.highest.point.y > both.highest.point.y)
        both.highest = right.highest;
    both.last = right.last;
    return both;
}

// The kept points in arrival order, each preceded by a non-finite point
// when the line breaks between it and the one before.
void PlotPoints::appendBucket(const Bucket& bucket, std::vector<PlotPoint>& out)
{
    if (!bucket.hasFinite) {
        out.push_back(*bucket.lastBreak);
        return;
    }
    std::array<const Kept*, 4> kept{&bucket.first, &bucket.lowest, &bucket.highest, &bucket.last};
    std::sort(kept.begin(), kept.end(), [](const Kept* a, const Kept* b) { return a->order < b->order; });
    std::uint64_t breaks = bucket.breaksAtStart;
    const Kept* previous = nullptr;
    for (const Kept* point : kept) {
        if (previous && point->order == previous->order)
            continue;
        if (point->breaksBefore > breaks)
            out.push_back(point->lastBreak);
        out.push_back(point->point);
        breaks = point->breaksBefore;
        previous = point;
    }
    if (bucket.breaksAtEnd > breaks)
        out.push_back(*bucket.lastBreak);
}

std::vector<PlotPoint> PlotPoints::points() const
{
    std::vector<PlotPoint> out = exact_;
    if (!decimating_)
        return out;
    for (const Bucket& bucket : buckets_)
        appendBucket(bucket, out);
    return out;
}

}  // namespace tsc::cli

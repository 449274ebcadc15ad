// SPDX-License-Identifier: MIT
#pragma once
// The points a plot of a run draws, in bounded memory however long the run.
//
// Up to kExactPoints points are kept exactly, so ordinary plots draw every
// point. Beyond that the first kLegendPoints stay exact (the legend lists the
// first points' values) and the rest is decimated in buckets of X: each
// keeps, in arrival order, its first, lowest, highest and last finite point,
// which draw the same column of pixels as all of its points do, and a
// non-finite point wherever the line breaks between those. Bucket widths
// are powers of two; when there are more than kMaxBuckets, neighbours merge
// pairwise and the width doubles, so the final X range need not be known in
// advance.
//
// The points must arrive in ascending X, as a run's temperatures do; X is
// expected finite. Plain C++.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tsc::cli {

struct PlotPoint {
    double x = 0;  // temperature
    double y = 0;  // current
};

class PlotPoints {
public:
    static constexpr std::size_t kExactPoints = 100'000;
    static constexpr std::size_t kLegendPoints = 64;
    static constexpr std::size_t kMaxBuckets = 4096;

    void add(PlotPoint point);

    // The points to draw, in ascending X: every point added while there are
    // at most kExactPoints, and otherwise a subsequence of them that spans the
    // same X and finite Y ranges and breaks the line at the same places to
    // within a bucket.
    std::vector<PlotPoint> points() const;

private:
    // A finite point and what came before it.
    struct Kept {
        PlotPoint point;
        std::uint64_t order = 0;         // its place among all points added
        std::uint64_t breaksBefore = 0;  // non-finite points added before it
        PlotPoint lastBreak;             // the last of those, if any
    };
    struct Bucket {
        std::int64_t index = 0;           // covers [origin + index * width, ... + width)
        std::uint64_t breaksAtStart = 0;  // non-finite points added before its first
        std::uint64_t breaksAtEnd = 0;    // ... up to its last
        std::optional<PlotPoint> lastBreak;
        bool hasFinite = false;
        Kept first, lowest, highest, last;
    };

    void addToBuckets(PlotPoint point);
    std::int64_t bucketIndex(double x) const;
    void mergeBuckets();
    static Bucket merged(const Bucket& left, const Bucket& right);
    static void appendBucket(const Bucket& bucket, std::vector<PlotPoint>& out);

    std::vector<PlotPoint> exact_;  // all points, or only the first kLegendPoints once decimating
    bool decimating_ = false;
    std::vector<Bucket> buckets_;
    double origin_ = 0;
    double width_ = 1;
    std::uint64_t added_ = 0;
    std::uint64_t breaks_ = 0;
    PlotPoint lastBreak_;
};

}  // namespace tsc::cli

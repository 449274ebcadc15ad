// SPDX-License-Identifier: MIT
#pragma once
// One series reduced to what a figure of a known width can show, in memory
// that does not grow with the number of points: for each of a fixed number of
// equal-width columns of X, the first, lowest, highest and last finite point
// that fell in it. Drawn through those four in X order, a column covers the
// same pixels as all of its points would, so a steep peak keeps its height.
//
// A non-finite Y, or an X outside the range, is skipped and breaks the line
// before the next point. A break that falls between two points of the same
// column does not show: it is narrower than the figure can draw.
// Plain C++.

#include <optional>
#include <span>
#include <vector>

namespace tsc::figure {

struct EnvelopePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const EnvelopePoint&, const EnvelopePoint&) = default;
};

struct EnvelopeColumn {
    bool empty = true;
    // Whether the line comes into `first` from the previous finite point.
    bool joinsPrevious = false;
    EnvelopePoint first, lowest, highest, last;
};

struct ValueRange {
    double low = 0;
    double high = 0;
};

class SeriesEnvelope {
public:
    // Throws std::invalid_argument unless xMin <= xMax, both finite, and
    // columns >= 1.
    SeriesEnvelope(double xMin, double xMax, int columns);

    void add(double x, double y);

    double xMin() const { return xMin_; }
    double xMax() const { return xMax_; }
    std::span<const EnvelopeColumn> columns() const { return columns_; }

    // The lowest and highest finite Y kept; none before the first.
    std::optional<ValueRange> yRange() const;

    // The polylines to draw, in column order and within a column in X order;
    // each unbroken stretch of the line is one run, a point kept twice (the
    // first being the lowest, say) drawn once.
    std::vector<std::vector<EnvelopePoint>> runs() const;

private:
    std::optional<std::size_t> columnOf(double x) const;

    double xMin_;
    double xMax_;
    std::vector<EnvelopeColumn> columns_;
    bool broken_ = true;  // nothing yet to join the next point to
};

}  // namespace tsc::figure

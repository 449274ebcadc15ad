// SPDX-License-Identifier: MIT
#pragma once
// The part of the value plane the chart shows, as the mouse changes it:
// dragging a rectangle with the left button towards the lower right zooms
// into it, dragging towards the upper left returns to the automatic view,
// dragging with the right button moves the view along.

#include <optional>

#include <QPointF>
#include <QRectF>

#include "chart/series_points.h"

namespace tsc {

struct ViewRanges {
    ValueRange x;
    ValueRange y;
};

enum class LeftDrag { None, Zoom, Unzoom };

// Shorter moves than this, in pixels along either direction, are taken for
// a click and do nothing.
inline constexpr double kMinimumDrag = 3;

// Zoom when `to` lies right of and below `from`, unzoom when left of and
// above it, by at least kMinimumDrag each way; otherwise nothing.
LeftDrag leftDragAction(QPointF from, QPointF to);

// The ranges that show the pixels `pixels` of `plot`, where `plot` now shows
// `view`; none when they cannot be told apart in a double.
std::optional<ViewRanges> zoomedInto(const ViewRanges& view, const QRectF& plot, const QRectF& pixels);

// The ranges after the picture has followed the mouse by `drag` pixels; none
// when they leave the doubles.
std::optional<ViewRanges> panned(const ViewRanges& view, const QRectF& plot, QPointF drag);

}  // namespace tsc

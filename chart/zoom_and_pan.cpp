// SPDX-License-Identifier: MIT
#include "chart/zoom_and_pan.h"

#include <cmath>

namespace tsc {
namespace {

bool usable(const ValueRange& range)
{
    // The strict comparison turns down a zoom so deep that both ends round to the same double.
    // Finite ends are not enough: from -1e308 to 1e308 the difference overflows to infinity.
    return std::isfinite(range.min) && std::isfinite(range.max) && range.min < range.max &&
           std::isfinite(range.max - range.min);
}

std::optional<ViewRanges> ifUsable(const ViewRanges& view)
{
    if (usable(view.x) && usable(view.y))
        return view;
    return std::nullopt;
}

double span(const ValueRange& range) { return range.max - range.min; }

}  // namespace

LeftDrag leftDragAction(QPointF from, QPointF to)
{
    const QPointF move = to - from;
    // Both directions must reach the threshold with the same sign, so moves of (10, 2) and (10,
    // -10) fall through to None.
    if (move.x() >= kMinimumDrag && move.y() >= kMinimumDrag)
        return LeftDrag::Zoom;
    if (move.x() <= -kMinimumDrag && move.y() <= -kMinimumDrag)
        return LeftDrag::Unzoom;
    return LeftDrag::None;
}

std::optional<ViewRanges> zoomedInto(const ViewRanges& view, const QRectF& plot, const QRectF& pixels)
{
    if (plot.width() <= 0 || plot.height() <= 0)
        return std::nullopt;
    const auto xAt = [&](double px) { return view.x.min + (px - plot.left()) / plot.width() * span(view.x); };
    // Pixel y grows downwards, so values count up from the plot's bottom: 50 pixels above it, on a
    // plot 200 high showing 0 to 100, is 25.
    const auto yAt = [&](double py) { return view.y.min + (plot.bottom() - py) / plot.height() * span(view.y); };
    return ifUsable(ViewRanges{{xAt(pixels.left()), xAt(pixels.right())}, {yAt(pixels.bottom()), yAt(pixels.top())}});
}

std::optional<ViewRanges> panned(const ViewRanges& view, const QRectF& plot, QPointF drag)
{
    if (plot.width() <= 0 || plot.height() <= 0)
        return std::nullopt;
    const double dx = drag.x() / plot.width() * span(view.x);
    const double dy = drag.y() / plot.height() * span(view.y);
    // Dragging 50 pixels right on a plot 200 wide turns 0 to 100 into -25 to 75. Y takes the
    // opposite sign because its pixels run downwards.
    return ifUsable(ViewRanges{{view.x.min - dx, view.x.max - dx}, {view.y.min + dy, view.y.max + dy}});
}

}  // namespace tsc

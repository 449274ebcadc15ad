/*
 * Turns mouse movements over a plot into new value ranges for its two axes. LeftDragAction sorts a
 * left drag by its direction, while ZoomedInto and Panned convert pixels linearly into values and
 * pass the result through IfUsable, which drops it unless both ranges are finite and ascending. No
 * state is kept: each result follows from the arguments alone.
 */
#include "chart_view.h"

#include <cmath>

namespace tsc {
namespace {

bool Usable(const TValueRange& range)
{
    return std::isfinite(range.Min) && std::isfinite(range.Max) && range.Min < range.Max &&
           std::isfinite(range.Max - range.Min);
}

std::optional<TViewRanges> IfUsable(const TViewRanges& view)
{
    if (Usable(view.X) && Usable(view.Y))
        return view;
    return std::nullopt;
}

double Span(const TValueRange& range) { return range.Max - range.Min; }

}  // namespace

TLeftDrag LeftDragAction(QPointF from, QPointF to)
{
    const QPointF move = to - from;
    if (move.x() >= kMinimumDrag && move.y() >= kMinimumDrag)
        return TLeftDrag::Zoom;
    if (move.x() <= -kMinimumDrag && move.y() <= -kMinimumDrag)
        return TLeftDrag::Unzoom;
    return TLeftDrag::None;
}

std::optional<TViewRanges> ZoomedInto(const TViewRanges& view, const QRectF& plot, const QRectF& pixels)
{
    if (plot.width() <= 0 || plot.height() <= 0)
        return std::nullopt;
    const auto x_at = [&](double px) { return view.X.Min + (px - plot.left()) / plot.width() * Span(view.X); };
    const auto y_at = [&](double py) { return view.Y.Min + (plot.bottom() - py) / plot.height() * Span(view.Y); };
    // The bottom edge gives the lower Y value and so comes first. A rectangle without width or
    // height yields equal ends, which IfUsable turns down.
    return IfUsable(TViewRanges{{x_at(pixels.left()), x_at(pixels.right())},
                                {y_at(pixels.bottom()), y_at(pixels.top())}});
}

std::optional<TViewRanges> Panned(const TViewRanges& view, const QRectF& plot, QPointF drag)
{
    if (plot.width() <= 0 || plot.height() <= 0)
        return std::nullopt;
    const double dx = drag.x() / plot.width() * Span(view.X);
    const double dy = drag.y() / plot.height() * Span(view.Y);
    return IfUsable(TViewRanges{{view.X.Min - dx, view.X.Max - dx}, {view.Y.Min + dy, view.Y.Max + dy}});
}

}  // namespace tsc

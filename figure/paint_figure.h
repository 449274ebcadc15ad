// SPDX-License-Identifier: MIT
#pragma once
// Paints a figure on any paint device (an image, an SVG generator).

#include <span>

#include <QPainter>

#include "figure/figure.h"
#include "figure/figure_layout.h"

namespace tsc::figure {

void paintFigure(QPainter& painter, const FigureOptions& options, const FigureLayout& layout,
                 std::span<const Series> series);

// How thick a series' line is drawn, in pixels.
inline constexpr double kEmphasisedLine = 2.0;
inline constexpr double kSeriesLine = 1.2;
inline constexpr double kUnderlayLine = 3.5;
// The diameter of a marker, in pixels: small, so that many points under a
// line leave it in sight.
inline constexpr double kMarkerDiameter = 2.2;

// A marker centred on `centre`, in the series' colour.
void paintMarker(QPainter& painter, const Series& series, QPointF centre);

QPen seriesPen(const Series& series);

}  // namespace tsc::figure

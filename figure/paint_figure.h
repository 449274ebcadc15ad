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

// How thick a series' line is drawn, in pixels at the default size (see
// figureScale in figure/figure_layout.h).
inline constexpr double kEmphasisedLine = 2.0;
inline constexpr double kSeriesLine = 1.2;
inline constexpr double kUnderlayLine = 3.5;
// The diameter of a marker, in pixels at the default size: small, so that
// many points under a line leave it in sight; a large one to be read on its own.
inline constexpr double kMarkerDiameter = 2.2;
inline constexpr double kLargeMarkerDiameter = 6;

// A marker centred on `centre`, in the series' colour.
void paintMarker(QPainter& painter, const Series& series, QPointF centre, double scale);

QPen seriesPen(const Series& series, double scale);

}  // namespace tsc::figure

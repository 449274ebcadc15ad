// SPDX-License-Identifier: MIT
#pragma once
// The legend: each series' line and name, in a white, slightly see-through
// box at the top right inside the frame.

#include <span>

#include <QPainter>
#include <QRectF>

#include "figure/figure.h"

namespace tsc::figure {

// `scale`: figureScale (figure/figure_layout.h).
void paintLegend(QPainter& painter, const QRectF& frame, std::span<const Series> series, double scale);

// How far the legend reaches down from the frame's top, in pixels.
double legendDepth(std::span<const Series> series, double scale);

}  // namespace tsc::figure

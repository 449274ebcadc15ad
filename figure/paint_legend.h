// SPDX-License-Identifier: MIT
#pragma once
// The legend: each series' line and name, in a white, slightly see-through
// box in the corner inside the frame that the series cross least (the top
// right where none does, as the layout's room above the curves makes it).

#include <span>

#include <QPainter>
#include <QRectF>

#include "figure/figure.h"
#include "figure/figure_layout.h"

namespace tsc::figure {

void paintLegend(QPainter& painter, const FigureLayout& layout, std::span<const Series> series);

// The box the legend of this size takes: in the corner of the frame the
// series cross least, of the top right, top left, bottom right and bottom
// left in that order where they tie.
QRectF legendBox(const FigureLayout& layout, std::span<const Series> series, QSizeF size);

// How far the legend reaches down from the frame's top, in pixels.
double legendDepth(std::span<const Series> series, double scale);

}  // namespace tsc::figure

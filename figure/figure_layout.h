// SPDX-License-Identifier: MIT
#pragma once
// Where a figure's parts go: the ranges of its axes, their ticks, and the
// frame, sized so that the labels and titles fit around it.

#include <span>
#include <vector>

#include <QRectF>

#include "figure/figure.h"

namespace tsc::figure {

struct AxisScale {
    double low = 0;
    double high = 1;
    double step = 1;            // between ticks, for their labels
    std::vector<double> ticks;  // within [low, high]
};

struct FigureLayout {
    QRectF frame;  // its edges on pixel centres, so a 1-pixel line is crisp
    AxisScale x;
    AxisScale y;

    double pixelX(double value) const;
    double pixelY(double value) const;
};

// X spans the series' ranges with ticks inside them. Y runs from 0 (or a nice
// value at or below a negative minimum) to the first tick at or above the
// maximum, with room above it for the legend where there is one. Needs a
// QGuiApplication (it measures the labels).
FigureLayout layoutFigure(const FigureOptions& options, std::span<const Series> series);

// Gaps around the frame, in pixels.
inline constexpr double kMargin = 10;
inline constexpr double kTickLength = 5;
inline constexpr double kLabelGap = 4;
inline constexpr double kTitleGap = 6;

}  // namespace tsc::figure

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
    double scale = 1;  // of the fonts, lines and gaps: figureScale

    double pixelX(double value) const;
    double pixelY(double value) const;
};

// How much larger than at the default 800 x 500 pixels a figure of this
// size draws its fonts, lines, markers and gaps, so that a large figure
// looks like the default one enlarged: the smaller of the two ratios of the
// sides, but never below kSmallestScale, where text would grow hard to read.
double figureScale(int width, int height);
inline constexpr double kSmallestScale = 0.75;

// The largest scale at which a panel this many pixels high keeps at least
// half of them for its frame: below kSmallestScale where the panel is low
// (the residuals under a fit in a small figure). Needs a QGuiApplication.
double scaleFittingPanel(int height);

// X spans the series' ranges with ticks inside them. Y runs from 0 (or a nice
// value at or below a minimum below -1 % of the maximum: a value a rounding
// error below zero is no reason for a tick step under the curve; with
// yFromZero off, from the first tick at or below the minimum) to the first
// tick at or above the maximum. The legend takes the emptiest corner
// (figure/paint_legend.h), so no room is kept for it. Needs a
// QGuiApplication (it measures the labels). Without `scale`, the figure's
// own figureScale.
FigureLayout layoutFigure(const FigureOptions& options, std::span<const Series> series);
FigureLayout layoutFigure(const FigureOptions& options, std::span<const Series> series, double scale);

// Gaps around the frame, in pixels at the default size.
inline constexpr double kMargin = 10;
inline constexpr double kTickLength = 5;
inline constexpr double kLabelGap = 4;
inline constexpr double kTitleGap = 6;

}  // namespace tsc::figure

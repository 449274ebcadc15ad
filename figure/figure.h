// SPDX-License-Identifier: MIT
#pragma once
// A figure of one or more series, the way a report prints it: white ground,
// a framed plot with ticks and labels on both axes, axis titles with units,
// the series as anti-aliased lines and, for more than one series, a legend.
// Drawn without a window, as PNG or SVG file contents.
//
// Rendering needs a running QGuiApplication (offscreen will do); starting it
// is the caller's job. The first series is the total by convention: give it
// seriesColour(0) (black) and `emphasised`, and the parts the colours after.

#include <cstdint>
#include <span>
#include <string>

#include "figure/nice_ticks.h"
#include "figure/series_colour.h"
#include "figure/series_envelope.h"
#include "figure/tick_label.h"

namespace tsc::figure {

struct Series {
    std::string name;
    std::uint32_t rgb = 0;  // 0xRRGGBB
    SeriesEnvelope envelope;
    bool emphasised = false;    // drawn thicker, over the others
    bool underlay = false;      // drawn first and broad, under the others (measured data)
    bool markers = false;       // a small dot at each point, no line, under the lines (measured data)
    bool largeMarkers = false;  // markers large enough to read one by one (a few points of a regression)
};

// Each axis's title is its quantity and, in brackets, its unit: "Current
// (nA)". Y's unit takes the SI prefix its ticks read in (see
// figure/tick_label.h); X's never does (a temperature in kK reads oddly).
struct FigureOptions {
    std::string xTitle = "Temperature";
    std::string xUnit = "K";
    std::string yTitle = "Current";
    std::string yUnit = "A";
    bool yFromZero = true;  // off for a logarithm, whose zero means nothing
    int width = 800;        // pixels
    int height = 500;
};

// Throw std::logic_error without a QGuiApplication, std::invalid_argument
// for a size below kMinWidth x kMinHeight (of the whole stack, for panels).
std::string renderPng(const FigureOptions& options, std::span<const Series> series);
std::string renderSvg(const FigureOptions& options, std::span<const Series> series);

// Figures one below the other in one picture (a curve and its residuals):
// each panel as wide as the first and as high as its own options say. The
// text of all shrinks where a panel is too low to hold it at figureScale.
struct Panel {
    FigureOptions options;
    std::span<const Series> series;
};
std::string renderPngStack(std::span<const Panel> panels);
std::string renderSvgStack(std::span<const Panel> panels);

inline constexpr int kMinWidth = 200;
inline constexpr int kMinHeight = 150;

}  // namespace tsc::figure

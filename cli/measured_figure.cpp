// SPDX-License-Identifier: MIT
#include "cli/measured_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cli/module_drawing.h"
#include "figure/figure.h"
#include "files/replace_file.h"

namespace tsc::cli {
namespace {

constexpr std::uint32_t kGrey = 0x9A9A9A;
constexpr std::uint32_t kMeasured = 0xB8B8B8;
constexpr std::uint32_t kMeasuredMarkers = kMeasured;
// How much white the markers' tint of their line's colour takes: light
// enough to lie under the lines, dark enough to show the scatter.
constexpr double kMarkerWhite = 0.45;

std::uint32_t markerColour(const FigureLine& line)
{
    if (line.tintOf < 0)
        return kMeasuredMarkers;
    return line.largeMarkers ? figure::seriesColour(line.tintOf)
                             : figure::lightTint(figure::seriesColour(line.tintOf), kMarkerWhite);
}

struct XRange {
    double low;
    double high;
};

// The finite x of the lines, at least 1 wide where they have one x or none.
XRange xRangeOf(const std::vector<const FigurePanel*>& panels)
{
    double xMin = std::numeric_limits<double>::infinity();
    double xMax = -xMin;
    for (const FigurePanel* panel : panels)
        for (const FigureLine& line : panel->lines)
            for (const double x : line.x)
                if (std::isfinite(x)) {
                    xMin = std::min(xMin, x);
                    xMax = std::max(xMax, x);
                }
    if (!(xMin < xMax)) {
        xMin = std::isfinite(xMin) ? xMin : 0;
        xMax = xMin + 1;
    }
    return {xMin, xMax};
}

int panelHeight(const std::vector<FigurePanel>& panels, std::size_t p, int height)
{
    if (panels[p].heightShare > 0)
        return static_cast<int>(std::lround(height * panels[p].heightShare));
    // The first panel takes the height a lower panel leaves it.
    return panels.size() == 1 ? height : p == 0 ? height * 65 / 100 : height * 35 / 100;
}

std::vector<figure::Series> seriesOf(const FigurePanel& panel, double xMin, double xMax, int columns)
{
    std::vector<figure::Series> series;
    int colour = 0;
    for (const FigureLine& line : panel.lines) {
        figure::SeriesEnvelope envelope(xMin, xMax, columns);
        for (std::size_t k = 0; k < line.x.size(); ++k)
            envelope.add(line.x[k], line.y[k]);
        const std::uint32_t rgb = line.markers    ? markerColour(line)
                                  : line.underlay ? kMeasured
                                  : line.grey     ? kGrey
                                                  : figure::seriesColour(colour++);
        series.push_back(
            {line.name, rgb, std::move(envelope), line.emphasised, line.underlay, line.markers, line.largeMarkers});
    }
    return series;
}

}  // namespace

bool measuredFiguresAvailable() { return true; }

void writeMeasuredFigure(const PlotRequest& request, const std::vector<FigurePanel>& panels, int width, int height)
{
    // One x range for the panels that share it, so that they line up.
    std::vector<const FigurePanel*> sharing;
    for (const FigurePanel& panel : panels)
        if (panel.sharedX)
            sharing.push_back(&panel);
    const XRange shared = xRangeOf(sharing);
    std::vector<std::vector<figure::Series>> series;
    for (const FigurePanel& panel : panels) {
        XRange x = shared;
        if (!panel.sharedX) {
            x = xRangeOf({&panel});
            const double margin = panel.xMargin * (x.high - x.low);
            x = {x.low - margin, x.high + margin};
        }
        series.push_back(seriesOf(panel, x.low, x.high, width));
    }
    // The first panel takes what the shares' rounding leaves, so that the
    // panels fill the figure to the pixel.
    std::vector<int> heights;
    for (std::size_t p = 0; p < panels.size(); ++p)
        heights.push_back(panelHeight(panels, p, height));
    int rest = height;
    for (std::size_t p = 1; p < heights.size(); ++p)
        rest -= heights[p];
    if (!heights.empty())
        heights.front() = rest;
    std::vector<figure::Panel> stack;
    for (std::size_t p = 0; p < panels.size(); ++p) {
        figure::FigureOptions options;
        options.width = width;
        options.xTitle = panels[p].xTitle;
        options.xUnit = panels[p].xUnit;
        options.yTitle = panels[p].yTitle;
        options.yUnit = panels[p].yUnit;
        options.yFromZero = panels[p].yFromZero;
        options.height = heights[p];
        stack.push_back({options, series[p]});
    }

    replaceFile(request.path, drawnFigure(request.format, stack));
}

}  // namespace tsc::cli

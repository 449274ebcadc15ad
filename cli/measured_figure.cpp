// SPDX-License-Identifier: MIT
#include "cli/measured_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QGuiApplication>

#include "cli/offscreen_drawing.h"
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
    return line.tintOf < 0 ? kMeasuredMarkers : figure::lightTint(figure::seriesColour(line.tintOf), kMarkerWhite);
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
        series.push_back({line.name, rgb, std::move(envelope), line.emphasised, line.underlay, line.markers});
    }
    return series;
}

}  // namespace

bool measuredFiguresAvailable() { return true; }

void writeMeasuredFigure(const PlotRequest& request, const std::vector<FigurePanel>& panels, int width, int height)
{
    // One x range for every panel, so that they line up.
    double xMin = std::numeric_limits<double>::infinity();
    double xMax = -xMin;
    for (const FigurePanel& panel : panels)
        for (const FigureLine& line : panel.lines)
            for (const double x : line.x)
                if (std::isfinite(x)) {
                    xMin = std::min(xMin, x);
                    xMax = std::max(xMax, x);
                }
    if (!(xMin < xMax)) {
        xMin = std::isfinite(xMin) ? xMin : 0;
        xMax = xMin + 1;
    }
    std::vector<std::vector<figure::Series>> series;
    for (const FigurePanel& panel : panels)
        series.push_back(seriesOf(panel, xMin, xMax, width));
    std::vector<figure::Panel> stack;
    for (std::size_t p = 0; p < panels.size(); ++p) {
        figure::FigureOptions options;
        options.width = width;
        options.yTitle = panels[p].yTitle;
        options.yUnit = panels[p].yUnit;
        // The first panel takes the height a lower panel leaves it.
        options.height = panels.size() == 1 ? height : p == 0 ? height * 65 / 100 : height * 35 / 100;
        stack.push_back({options, series[p]});
    }

    const std::string bytes = drawOffscreen<QGuiApplication>([&] {
        return request.format == PlotFormat::Png ? figure::renderPngStack(stack) : figure::renderSvgStack(stack);
    });
    replaceFile(request.path, bytes);
}

}  // namespace tsc::cli

// SPDX-License-Identifier: MIT
// The window model's plot, drawn by the figure module (the chart lives
// there, with the toolkit) and written by the tool.

#include "cli/module_drawing.h"
#include "cli/plot_file.h"
#include "files/replace_file.h"

namespace tsc::cli {

bool plotsAvailable() { return true; }

void writePlot(const PlotRequest& request, std::span<const PlotPoint> points, const NumberFormat& format)
{
    replaceFile(request.path, drawnChartPlot(request.format, points, format));
}

}  // namespace tsc::cli

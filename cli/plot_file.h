// SPDX-License-Identifier: MIT
#pragma once
// The chart of a run, drawn as the window draws it and written to a file.

#include <span>
#include <string>

#include "cli/cli_options.h"
#include "cli/plot_points.h"
#include "model/number_format.h"

namespace tsc::cli {

// The window's chart size.
inline constexpr int kPlotWidth = 409;
inline constexpr int kPlotHeight = 274;

// Whether this build can draw plots (it needs the window's chart).
bool plotsAvailable();

// The file's bytes: `points`, in order, drawn in the window's chart, numbers
// shown with `format`. Needs a running application: the figure module's
// own, which the tool calls it in.
std::string drawPlot(PlotFormat fileFormat, std::span<const PlotPoint> points, const NumberFormat& format);

// Draws `points` through the figure module, on the offscreen platform, and
// puts the picture in the requested file whole (see replaceFile): a device,
// a FIFO or a socket of that name is refused. Throws FileFailure, or
// FigureModuleFailure without a module to draw with (cli/module_drawing.h).
void writePlot(const PlotRequest& request, std::span<const PlotPoint> points, const NumberFormat& format);

}  // namespace tsc::cli

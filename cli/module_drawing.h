// SPDX-License-Identifier: MIT
#pragma once
// Drawing through the figure module (cli/figure_module.h), opened the first
// time a figure is drawn and kept until the tool ends.
//
// The module is looked for beside the tool (the build folder) and then
// where the installation puts it (TSCSIM_FIGURE_MODULE_DIR, relative to the
// tool's folder) — never through the environment or the working folder, so
// that no outside input chooses what code runs.

#include <span>
#include <string>

#include "cli/cli_options.h"
#include "cli/figure_module_failure.h"
#include "cli/plot_points.h"
#include "figure/figure.h"
#include "model/number_format.h"

namespace tsc::cli {

// The file's bytes. Throw FigureModuleFailure, or std::runtime_error with
// the module's text when it could not draw.
std::string drawnChartPlot(PlotFormat format, std::span<const PlotPoint> points, const NumberFormat& numberFormat);
std::string drawnFigure(PlotFormat format, std::span<const figure::Panel> panels);

}  // namespace tsc::cli

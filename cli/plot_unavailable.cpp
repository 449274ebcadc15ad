// SPDX-License-Identifier: MIT
// Builds without the window have no chart to draw plots with; their options
// refuse --plot, so nothing here is ever called.

#include <stdexcept>

#include "cli/plot_file.h"

namespace tsc::cli {

bool plotsAvailable() { return false; }

std::string drawPlot(PlotFormat, std::span<const PlotPoint>, const NumberFormat&)
{
    throw std::logic_error("this build draws no plots");
}

void writePlot(const PlotRequest&, std::span<const PlotPoint>, const NumberFormat&)
{
    throw std::logic_error("this build draws no plots");
}

}  // namespace tsc::cli

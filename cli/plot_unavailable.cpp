// Builds without the window have no chart to draw plots with.

#include "cli/plot_file.h"

namespace tsc::cli {

bool plotsAvailable() { return false; }

bool writePlot(const PlotRequest&, const std::vector<PlotPoint>&, const NumberFormat&) { return false; }

}  // namespace tsc::cli

// Builds without the window have no chart to draw plots with.

#include "plot_file.h"

namespace tsc::cli {

bool PlotsAvailable() { return false; }

bool WritePlot(const TPlotRequest&, const std::vector<TPlotPoint>&, char) { return false; }

}  // namespace tsc::cli

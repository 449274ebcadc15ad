// SPDX-License-Identifier: MIT
// A build without the toolkit draws no figures: --plot is refused as bad usage.

#include "cli/measured_figure.h"

namespace tsc::cli {

bool measuredFiguresAvailable() { return false; }

void writeMeasuredFigure(const PlotRequest&, const std::vector<FigurePanel>&, int, int) {}

}  // namespace tsc::cli

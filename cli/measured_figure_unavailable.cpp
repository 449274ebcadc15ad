// SPDX-License-Identifier: MIT
// A build without the toolkit draws no figures: --plot, --plot-arrhenius
// and --plot-bucci-fieschi are refused as bad usage.

#include "cli/arrhenius_figure.h"
#include "cli/bucci_fieschi_figure.h"
#include "cli/measured_figure.h"

namespace tsc::cli {

bool measuredFiguresAvailable() { return false; }

void writeMeasuredFigure(const PlotRequest&, const std::vector<FigurePanel>&, int, int) {}

std::vector<FigurePanel> arrheniusPanels(const std::vector<LoadedCurve>&, const std::vector<analysis::CurveAnalysis>&,
                                         const std::optional<HeatingRatePeaks>&, analysis::SignalKind)
{
    return {};
}

bool anyInitialRise(const std::vector<analysis::CurveAnalysis>&) { return false; }
std::vector<FigurePanel> bucciFieschiPanels(const std::vector<LoadedCurve>&,
                                            const std::vector<analysis::CurveAnalysis>&)
{
    return {};
}

}  // namespace tsc::cli

// SPDX-License-Identifier: MIT
#pragma once
// The figure of analyze --plot-bucci-fieschi: ln tau = ln(Q/I) against
// 1000/T with each maximum's points and the Bucci-Fieschi line.

#include <vector>

#include "analysis/peak_analysis.h"
#include "cli/curve_operand.h"
#include "cli/measured_figure.h"

namespace tsc::cli {

std::vector<FigurePanel> bucciFieschiPanels(const std::vector<LoadedCurve>& curves,
                                            const std::vector<analysis::CurveAnalysis>& analyses);

}  // namespace tsc::cli

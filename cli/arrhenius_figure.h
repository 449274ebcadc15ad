// SPDX-License-Identifier: MIT
#pragma once
// The figure of analyze --plot-arrhenius: ln I against 1000/T with each
// maximum's initial-rise points and line and, with files at several heating
// rates, ln(Tm^2 / beta) against 1000/Tm with the heating-rate method's line
// in a panel below.

#include <optional>
#include <vector>

#include "analysis/peak_analysis.h"
#include "cli/cli_options.h"
#include "cli/curve_operand.h"
#include "cli/measured_figure.h"

namespace tsc::cli {

// Each file's largest maximum at its heating rate, and the method's line
// through them.
struct HeatingRatePeaks {
    std::vector<double> peakTemperatures;  // K
    std::vector<double> rates;             // K/s
    analysis::HeatingRateResult result;
};

std::vector<FigurePanel> arrheniusPanels(const std::vector<LoadedCurve>& curves,
                                         const std::vector<analysis::CurveAnalysis>& analyses,
                                         const std::optional<HeatingRatePeaks>& heatingRate);

}  // namespace tsc::cli

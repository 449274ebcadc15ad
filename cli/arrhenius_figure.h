// SPDX-License-Identifier: MIT
#pragma once
// The figure of analyze --plot-arrhenius: ln I against 1000/T with each
// maximum's initial-rise points and line and, with files at several heating
// rates, ln(Tm^2 / beta) against 1000/Tm with the heating-rate method's line
// in a panel below.

#include <optional>
#include <vector>

#include "analysis/peak_analysis.h"
#include "analysis/signal_kind.h"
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

// Each file named by its base name in the legend; with counts, ln(counts).
std::vector<FigurePanel> arrheniusPanels(const std::vector<LoadedCurve>& curves,
                                         const std::vector<analysis::CurveAnalysis>& analyses,
                                         const std::optional<HeatingRatePeaks>& heatingRate,
                                         analysis::SignalKind signal = analysis::SignalKind::Current);

// Whether any maximum had the points of an initial rise to draw.
bool anyInitialRise(const std::vector<analysis::CurveAnalysis>& analyses);

}  // namespace tsc::cli

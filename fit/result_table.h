// SPDX-License-Identifier: MIT
#pragma once
// A fit as tscsim-cli fit prints it: the peak table with its lines of
// goodness, weights, backgrounds and verdict; the table of the numbers of
// peaks tried; the fitted curves of --curve. One writing for the command
// line and the workbench, so their files agree byte for byte.

#include <span>
#include <string>

#include "analysis/signal_kind.h"
#include "fit/glow_fit.h"
#include "fit/peak_count_choice.h"

namespace tsc::fit {

// The shortest text that reads back to the same double ("0.1", "3e-09").
std::string tableNumber(double value);

// The measured values' unit, as the columns' names end: "A" or "counts".
const char* signalUnit(analysis::SignalKind signal);

// The names of the peak table's columns, tab-separated: with N's where the
// fit holds or frees one, with the spread's width where it spreads depths.
std::string peakColumns(const FitOptions& options, analysis::SignalKind signal);

// Peak `p`'s row of the peak table, tab-separated, in peakColumns' columns.
std::string peakFields(const FitResult& result, std::size_t p, const FitOptions& options, analysis::SignalKind signal);

// The weights' line as --weights names them: none, poisson, poisson-ml,
// relative or column=NAME.
std::string weightsText(Weighting weighting, const std::string& sigmaColumn);

// The whole table after the numbers of peaks: a header, a row per peak,
// an empty line, then FOM_percent to converged and, where it did not, the
// reason. `options` the fit's (its signal names the units), `weights` as
// weightsText gives it.
std::string resultTable(const FitResult& result, const FitOptions& options, const std::string& weights);

// The numbers of peaks tried: a header and a row each.
std::string peakCountTable(std::span<const PeakCountRow> rows);

// --curve's table: temperature, measured, fitted, each peak and the
// background where fitted, a row per point of each curve; with several
// curves a first column naming the file (`names`, one per curve).
std::string fittedCurveTable(std::span<const RatedCurve> curves, std::span<const std::string> names,
                             std::span<const ModelCurve> models, const FitOptions& options);

}  // namespace tsc::fit

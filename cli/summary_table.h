// SPDX-License-Identifier: MIT
#pragma once
// The --summary tables: what the printed rows of a run say, one
// "key<TAB>value<TAB>unit" line each.

#include <optional>
#include <string>

#include "analysis/curve_summary.h"
#include "model/curve.h"

namespace tsc::cli {

// How a table writes its numbers.
using NumberText = std::string (*)(double);

// "%.17g", as --precise writes the rows of the window's computation.
std::string preciseText(double value);

std::string summaryLine(const char* key, const std::string& value, const char* unit);

// rows, first_temperature, ..., symmetry_factor: the shape of any curve,
// peak_current in `peakUnit`.
std::string curveShapeLines(const analysis::CurveSummary& curve, NumberText number, const char* peakUnit = "A");

// energy_initial_rise, energy_peak_shape and energy_peak_shape_sd.
std::string energyLines(const analysis::CurveSummary& curve, NumberText number);

// "composite": yes for a sum of peaks, no otherwise.
std::string compositeLine(bool composite);

// "skipped_rows": the rows whose current was NaN or infinite, left out of
// every other key; nothing when there were none.
std::string skippedRowsLine(const analysis::CurveSummary& curve);

// The table of the window's computation. `curve`: the summary of the rows
// printed. `inputs`: what the run read, if it read them; the model's own
// weights come from them. `failed`: the run ended by a fault after these rows.
std::string faithfulSummaryTable(const analysis::CurveSummary& curve, const std::optional<CurveInputs>& inputs,
                                 bool failed);

}  // namespace tsc::cli

// SPDX-License-Identifier: MIT
#pragma once
// What the workbench exports of a fit, in the command line's forms: the
// results table with tscsim-cli fit's columns and lines, and the fitted
// curve as its --curve table, both written by fit/result_table.h.

#include <string>

#include "lab/session_state.h"

namespace tsc::lab {

// The table tscsim-cli fit prints for the same fit, byte for byte (after
// its table of the numbers of peaks, which this leaves out).
std::string resultTable(const SessionState& state, const LabResult& lab);

// tscsim-cli fit --curve's table of the included curves: temperature,
// measured, fitted, each peak and the background.
std::string fittedCurveTable(const SessionState& state, const LabResult& lab);

// The numbers of peaks tried, as fit --peaks auto prints them; empty
// without.
std::string peakCountTable(const LabResult& result);

}  // namespace tsc::lab

// SPDX-License-Identifier: MIT
#pragma once
// The --summary table of `simulate --model`: of one signal, the TL or the
// current, the lines simulate's table has for a curve (its shape, its
// energies), and what the run carried: the electrons that recombined, or
// the charge the current brought through the circuit.

#include <string>

#include "analysis/curve_summary.h"
#include "cli/model_file.h"
#include "cli/simulate_options.h"

namespace tsc::cli {

// `curve`: the summary of the signal's rows against the temperature.
std::string modelSummaryTable(const analysis::CurveSummary& curve, const ModelFile& file, ModelSignal signal);

}  // namespace tsc::cli

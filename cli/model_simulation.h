// SPDX-License-Identifier: MIT
#pragma once
// `tscsim-cli simulate --model FILE`: the interacting traps of a model file
// (cli/model_file.h), one tab-separated row per temperature, with the
// --summary of one signal and the --plot of the TL and the current.

#include "cli/simulate_options.h"

namespace tsc::cli {

// Prints the rows (after the header line with `header`) and gives the exit
// status: 1 with one line when the file cannot be read, holds a bad value
// or the integration fails, or the figure or the summary cannot be
// written. Throws UsageError for an option the file does not allow
// (--summary of a heating program, --signal tsc without [electrical]).
// Stdout failures go on up as OutputFailure.
int runModelSimulation(const SimulateOptions& options);

}  // namespace tsc::cli

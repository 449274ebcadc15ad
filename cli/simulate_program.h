// SPDX-License-Identifier: MIT
#pragma once
// `simulate --heating` (or --thermal-lag): the independent levels under a
// heating program, one row per time.

#include "cli/simulate_options.h"

namespace tsc::cli {

// Prints the rows (and draws --plot against time); returns the exit status.
int runProgramSimulation(const SimulateOptions& options);

}  // namespace tsc::cli

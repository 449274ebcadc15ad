// SPDX-License-Identifier: MIT
#pragma once
// `tscsim-cli simulate`: the textbook kinetics of several trap levels.

#include <string>
#include <vector>

namespace tsc::cli {

// Reads the options after "simulate", runs, and gives the exit status.
// Throws OutputFailure.
int runSimulateCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli

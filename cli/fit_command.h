// SPDX-License-Identifier: MIT
#pragma once
// `tscsim-cli fit`: measured curves deconvolved into peaks of a kinetic model.

#include <string>
#include <vector>

namespace tsc::cli {

// Reads the options after "fit", runs, and gives the exit status. Throws
// OutputFailure.
int runFitCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli

// SPDX-License-Identifier: MIT
#pragma once
// `tscsim-cli fit`: measured curves deconvolved into peaks of a kinetic model.

#include <string>
#include <vector>

#include "cli/option_description.h"

namespace tsc::cli {

// The options of fit, as its help lists them.
std::vector<OptionDescription> fitOptionDescriptions();

// Reads the options after "fit", runs, and gives the exit status. Throws
// OutputFailure.
int runFitCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli

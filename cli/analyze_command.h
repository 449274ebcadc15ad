// SPDX-License-Identifier: MIT
#pragma once
// `tscsim-cli analyze`: peaks, trap depths and charges of measured curves.

#include <string>
#include <vector>

#include "cli/option_description.h"

namespace tsc::cli {

// The options of analyze, as its help lists them.
std::vector<OptionDescription> analyzeOptionDescriptions();

// Reads the options after "analyze", runs, and gives the exit status.
// Throws OutputFailure.
int runAnalyzeCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli

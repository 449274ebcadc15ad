// SPDX-License-Identifier: MIT
#pragma once
// `tscsim-cli analyze`: peaks, trap depths and charges of measured curves.

#include <string>
#include <vector>

namespace tsc::cli {

// Reads the options after "analyze", runs, and gives the exit status.
// Throws OutputFailure.
int runAnalyzeCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli

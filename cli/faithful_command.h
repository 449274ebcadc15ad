// SPDX-License-Identifier: MIT
#pragma once
// tscsim-cli without a command word: the window's computation, bit for bit.

#include <string>
#include <vector>

namespace tsc::cli {

// Reads the options, runs, and gives the exit status. Throws OutputFailure.
int runFaithfulCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli

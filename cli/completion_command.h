// SPDX-License-Identifier: MIT
#pragma once
// `tscsim-cli completion bash`: prints the Bash completion script, which
// the build installs; not listed among the commands of --help.

#include <string>
#include <vector>

namespace tsc::cli {

// Reads the arguments after "completion", prints, and gives the exit
// status. Throws OutputFailure.
int runCompletionCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli

// SPDX-License-Identifier: MIT
#pragma once
// `tscsim-cli simulate --model FILE`: the interacting traps of a model file
// (cli/model_file.h), one tab-separated row per temperature.

#include <string>

namespace tsc::cli {

// Prints the rows (after the header line with `header`) and gives the exit
// status: 1 with one line when the file cannot be read, holds a bad value
// or the integration fails. Stdout failures go on up as OutputFailure.
int runModelSimulation(const std::string& path, bool header);

}  // namespace tsc::cli

// SPDX-License-Identifier: MIT
#pragma once
// `tscsim-cli records`: what the luminescence readers' files hold, a row per
// record.

#include <string>
#include <vector>

#include "cli/option_description.h"

namespace tsc::cli {

// The options of records, as its help lists them.
std::vector<OptionDescription> recordsOptionDescriptions();

// Reads the arguments after "records", prints, and gives the exit status.
// Throws OutputFailure.
int runRecordsCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli

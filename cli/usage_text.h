// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace tsc::cli {

// What --help prints: every option with its unit, in 80 columns.
std::string usageText();

// What --version prints: "tscsim-cli X.Y.Z".
std::string versionText();

}  // namespace tsc::cli

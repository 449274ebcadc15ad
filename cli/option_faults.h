// SPDX-License-Identifier: MIT
#pragma once
// The faults the analysis and the fit find in their options, as bad usage:
// the option's name on the command line, then the library's reason, the
// same text the Python module shows after its own name of the option.

#include <string>
#include <vector>

#include "analysis/analysis_option_fault.h"
#include "cli/cli_options.h"
#include "fit/fit_option_fault.h"

namespace tsc::cli {

// "--smooth must be above 0 K, not 0".
UsageError usageErrorOf(const analysis::AnalysisOptionFault& fault);

// "--max-iterations takes a whole number from 1 to 100000, not 0";
// "--fix 2:E=9: E 9 is outside 0.05 to 5 eV", where `fixTexts[k]` is the
// --fix text that gave the kth fixed value.
UsageError usageErrorOf(const fit::FitOptionFault& fault, const std::vector<std::string>& fixTexts);

}  // namespace tsc::cli

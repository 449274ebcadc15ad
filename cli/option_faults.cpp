// SPDX-License-Identifier: MIT
#include "cli/option_faults.h"

namespace tsc::cli {

UsageError usageErrorOf(const analysis::AnalysisOptionFault& fault)
{
    switch (fault.option) {
    case analysis::AnalysisOption::Rate: return {"--rate " + fault.reason};
    case analysis::AnalysisOption::Smoothing: return {"--smooth " + fault.reason};
    case analysis::AnalysisOption::MinHeight: return {"--min-height " + fault.reason};
    case analysis::AnalysisOption::Prominence: return {"--prominence " + fault.reason};
    case analysis::AnalysisOption::InitialRise: return {"--initial-rise " + fault.reason};
    case analysis::AnalysisOption::BucciFieschiRange: return {"--bucci-fieschi-range " + fault.reason};
    }
    return {fault.reason};
}

UsageError usageErrorOf(const fit::FitOptionFault& fault, const std::vector<std::string>& fixTexts)
{
    switch (fault.option) {
    case fit::FitOption::Peaks: return {"--peaks " + fault.reason};
    case fit::FitOption::Area: return {"--area " + fault.reason};
    case fit::FitOption::MaxIterations: return {"--max-iterations " + fault.reason};
    case fit::FitOption::Starts: return {"--starts " + fault.reason};
    case fit::FitOption::FreeTotal: return {"--free N " + fault.reason};
    case fit::FitOption::Weights: return {"--weights " + fault.reason + ": give --signal counts"};
    case fit::FitOption::Bound: return {fit::describe(fault)};  // no option of the command line
    case fit::FitOption::Spread: return {"--distribution " + fault.reason};
    case fit::FitOption::Fixed:
        return {"--fix " + (fault.index < fixTexts.size() ? fixTexts[fault.index] : std::string()) + ": " +
                fault.reason};
    }
    return {fault.reason};
}

}  // namespace tsc::cli

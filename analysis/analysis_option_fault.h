// SPDX-License-Identifier: MIT
#pragma once
// Whether the options of an analysis can be used, checked once here for
// every front end: which option is at fault and why, in words that follow
// the option's name ("must be above 0 K, not 0"), so that the command line
// can show "--smooth must be above 0 K, not 0" and the Python module
// "smooth must be above 0 K, not 0" from one text.

#include <optional>
#include <string>

#include "analysis/peak_analysis.h"

namespace tsc::analysis {

enum class AnalysisOption { Rate, Smoothing, MinHeight, Prominence, InitialRise, BucciFieschiRange };

struct AnalysisOptionFault {
    AnalysisOption option;
    std::string reason;  // follows the option's name
};

// Why a quantity that must be finite and above 0 is not:
// "must be above 0 UNIT, not VALUE", the value in its shortest text.
std::optional<std::string> notAboveZeroReason(double value, const char* unit);

// The first fault of the rate (above 0 K/s when given), the smoothing
// (above 0 K), the minimum height and the prominence (fractions between 0
// and 1), the initial rise's range and the Bucci-Fieschi line's (each
// 0 < lowest < highest <= 1); nothing
// when the options can be used.
std::optional<AnalysisOptionFault> validate(const AnalysisOptions& options);

// The fault in one line of its own, naming the option as the analysis
// calls it ("the smoothing must be above 0 K, not 0").
std::string describe(const AnalysisOptionFault& fault);

}  // namespace tsc::analysis

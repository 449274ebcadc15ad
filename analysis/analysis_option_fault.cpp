// SPDX-License-Identifier: MIT
#include "analysis/analysis_option_fault.h"

#include <charconv>
#include <cmath>

namespace tsc::analysis {
namespace {

std::string shortest(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

std::optional<std::string> notAboveZeroReason(double value, const char* unit)
{
    if (value > 0 && std::isfinite(value))
        return std::nullopt;
    return std::string("must be above 0 ") + unit + ", not " + shortest(value);
}

std::optional<AnalysisOptionFault> validate(const AnalysisOptions& options)
{
    if (options.rate)
        if (std::optional<std::string> reason = notAboveZeroReason(*options.rate, "K/s"))
            return AnalysisOptionFault{AnalysisOption::Rate, std::move(*reason)};
    if (std::optional<std::string> reason = notAboveZeroReason(options.smoothing, "K"))
        return AnalysisOptionFault{AnalysisOption::Smoothing, std::move(*reason)};
    if (!(options.minHeight > 0 && options.minHeight < 1))
        return AnalysisOptionFault{AnalysisOption::MinHeight, "takes a fraction of the largest peak between 0 and 1, "
                                                              "not " +
                                                                  shortest(options.minHeight)};
    if (!(options.prominence > 0 && options.prominence < 1))
        return AnalysisOptionFault{AnalysisOption::Prominence,
                                   "takes a fraction of the peak's height between 0 and 1, not " +
                                       shortest(options.prominence)};
    if (!(options.riseLowest > 0 && options.riseLowest < options.riseHighest && options.riseHighest <= 1))
        return AnalysisOptionFault{AnalysisOption::InitialRise,
                                   "takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not " +
                                       shortest(options.riseLowest) + "," + shortest(options.riseHighest)};
    const BucciFieschiRange& line = options.bucciFieschiRange;
    if (!(line.lowest > 0 && line.lowest < line.highest && line.highest <= 1))
        return AnalysisOptionFault{AnalysisOption::BucciFieschiRange,
                                   "takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not " +
                                       shortest(line.lowest) + "," + shortest(line.highest)};
    return std::nullopt;
}

std::string describe(const AnalysisOptionFault& fault)
{
    switch (fault.option) {
    case AnalysisOption::Rate: return "the heating rate " + fault.reason;
    case AnalysisOption::Smoothing: return "the smoothing " + fault.reason;
    case AnalysisOption::MinHeight: return "the minimum height " + fault.reason;
    case AnalysisOption::Prominence: return "the prominence " + fault.reason;
    case AnalysisOption::InitialRise: return "the initial rise " + fault.reason;
    case AnalysisOption::BucciFieschiRange: return "the Bucci-Fieschi range " + fault.reason;
    }
    return fault.reason;
}

}  // namespace tsc::analysis

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/curve_input_fields.h"

namespace tsc::cli {

enum class PlotFormat { Png, Svg };

struct PlotRequest {
    std::string path;
    PlotFormat format = PlotFormat::Png;
};

struct CliOptions {
    CurveInputTexts texts = defaultCurveInputTexts();  // in field order
    char decimalSeparator = '.';
    bool precise = false;
    bool header = true;
    bool help = false;
    std::optional<PlotRequest> plot;
};

// Thrown for a command line that cannot be used; `what()` says why.
struct UsageError {
    std::string reason;
};

// The plot's format by the file's extension, in any case: ".png" or ".svg".
std::optional<PlotFormat> plotFormatOf(const std::string& path);

CliOptions parseOptions(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace tsc::cli

// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cli/option_description.h"
#include "model/curve_input_fields.h"

namespace tsc::cli {

enum class PlotFormat { Png, Svg };

struct PlotRequest {
    std::string path;
    PlotFormat format = PlotFormat::Png;
};

// The header line: the window's column names, or names with their units.
enum class HeaderStyle { Plain, WithUnits, None };

struct CliOptions {
    CurveInputTexts texts = defaultCurveInputTexts();  // in field order
    char decimalSeparator = '.';
    bool precise = false;
    HeaderStyle header = HeaderStyle::Plain;
    bool help = false;
    bool version = false;
    std::optional<PlotRequest> plot;
    std::optional<std::string> summaryPath;  // "-": the summary alone on stdout
};

// Thrown for a command line that cannot be used; `reason` says why in one line.
struct UsageError {
    std::string reason;
};

// The plot's format by the file's extension, in any case: ".png" or ".svg".
std::optional<PlotFormat> plotFormatOf(const std::string& path);

// The options of the window's model as the help lists them: its inputs,
// then how the output looks; cliOptionDescriptions() is both.
std::vector<OptionDescription> modelInputOptionDescriptions();
std::vector<OptionDescription> outputOptionDescriptions();
std::vector<OptionDescription> cliOptionDescriptions();

// Reads the arguments after the program's name, GNU style: "--name value" or
// "--name=value", unambiguous abbreviations, "-h", "--" ends the options.
// A value is the next argument whatever it starts with ("--start -3").
CliOptions parseOptions(const std::vector<std::string>& arguments);

}  // namespace tsc::cli

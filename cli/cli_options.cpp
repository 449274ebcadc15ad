// SPDX-License-Identifier: MIT
#include "cli/cli_options.h"

#include <algorithm>
#include <cctype>

#include "cli/option_parser.h"
#include "cli/output_paths.h"
#include "model/number_format.h"

namespace tsc::cli {
namespace {

// getopt_long's identifiers for the options; the inputs follow kFirstInput
// in field order.
enum OptionId : int {
    kHelp = 'h',
    kFirstInput = 256,
    kDecimal = kFirstInput + static_cast<int>(kCurveInputCount),
    kPrecise,
    kNoHeader,
    kUnits,
    kPlot,
    kSummary,
    kVersion,
};

std::vector<OptionDefinition> optionDefinitions()
{
    std::vector<OptionDefinition> definitions;
    for (size_t k = 0; k < kCurveInputCount; ++k)
        definitions.push_back({kCurveInputFields[k].key, true, kFirstInput + static_cast<int>(k)});
    definitions.insert(definitions.end(), {{"decimal", true, kDecimal},
                               {"precise", false, kPrecise},
                               {"no-header", false, kNoHeader},
                               {"units", false, kUnits},
                               {"plot", true, kPlot},
                               {"summary", true, kSummary},
                               {"help", false, kHelp},
                               {"version", false, kVersion}});
    return definitions;
}

// Exactly one character of one byte: a UTF-8 text of one ASCII character.
bool isSingleByteCharacter(const std::string& text)
{
    return text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80;
}

bool endsWithIgnoringCase(const std::string& text, const std::string& lowerSuffix)
{
    if (text.size() < lowerSuffix.size())
        return false;
    const std::string tail = text.substr(text.size() - lowerSuffix.size());
    for (size_t k = 0; k < tail.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(tail[k])) != lowerSuffix[k])
            return false;
    return true;
}

void applyValue(CliOptions& options, int id, const std::string& value)
{
    if (id == kDecimal) {
        if (!isSingleByteCharacter(value))
            throw UsageError{"--decimal takes exactly one single-byte character"};
        if (!isUsableDecimalSeparator(value[0]))
            throw UsageError{"--decimal takes a punctuation character other than + and -, such as . or ,"};
        options.decimalSeparator = value[0];
    } else if (id == kPlot) {
        const std::optional<PlotFormat> format = plotFormatOf(value);
        if (!format)
            throw UsageError{"--plot takes a file name ending in .png or .svg"};
        options.plot = PlotRequest{value, *format};
    } else if (id == kSummary) {
        if (value.empty())
            throw UsageError{"--summary takes a file name, or - for standard output"};
        options.summaryPath = value;
    }
}

void applyFlag(CliOptions& options, int id)
{
    switch (id) {
    case kPrecise: options.precise = true; break;
    case kHelp: options.help = true; break;
    case kVersion: options.version = true; break;
    case kNoHeader:
    case kUnits:
        if (options.header != HeaderStyle::Plain)
            throw UsageError{"--no-header and --units exclude each other"};
        options.header = id == kNoHeader ? HeaderStyle::None : HeaderStyle::WithUnits;
        break;
    default: break;
    }
}

}  // namespace

std::optional<PlotFormat> plotFormatOf(const std::string& path)
{
    if (endsWithIgnoringCase(path, ".png"))
        return PlotFormat::Png;
    if (endsWithIgnoringCase(path, ".svg"))
        return PlotFormat::Svg;
    return std::nullopt;
}

CliOptions parseOptions(const std::vector<std::string>& arguments)
{
    CliOptions options;
    parseGnuOptions(arguments, optionDefinitions(), [&](int id, const std::string& value) {
        if (id >= kFirstInput && id < kDecimal)
            options.texts[static_cast<size_t>(id - kFirstInput)] = value;
        else if (id == kDecimal || id == kPlot || id == kSummary)
            applyValue(options, id, value);
        else
            applyFlag(options, id);
    });
    refuseSharedOutputs({{"--plot", plotPathOf(options.plot)}, {"--summary", options.summaryPath}});
    return options;
}

}  // namespace tsc::cli

// SPDX-License-Identifier: MIT
#include "cli/cli_options.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "cli/option_description.h"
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

// The inputs whose meaning the note below them in the help explains.
bool isExplainedBelow(const CurveInputField& field)
{
    return std::strcmp(field.key, "rate") == 0 || std::strcmp(field.key, "divisions") == 0 ||
           std::strcmp(field.key, "area") == 0;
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

std::vector<OptionDescription> modelInputOptionDescriptions()
{
    std::vector<OptionDescription> descriptions;
    for (size_t k = 0; k < kCurveInputCount; ++k) {
        const CurveInputField& field = kCurveInputFields[k];
        std::string meaning = field.description;
        meaning += *field.unit ? std::string(" ") + field.unit : std::string(" (no unit)");
        if (isExplainedBelow(field))
            meaning += " (*)";
        descriptions.push_back(valueOption(kFirstInput + static_cast<int>(k), field.key, "NUMBER", {meaning})
                                   .byDefault(field.defaultText, startingAt(60)));
    }
    return descriptions;
}

std::vector<OptionDescription> outputOptionDescriptions()
{
    return {
        flagOption(kPrecise, "precise", {"currents as %.17g (every bit), not the window's text"}),
        valueOption(kDecimal, "decimal", "C", {"decimal separator for reading and showing"}).byDefault("."),
        flagOption(kNoHeader, "no-header", {"no header line"}),
        flagOption(kUnits, "units", {"the header with units:", "temperature_K, current_A, running_max_A"}),
        valueOption(kSummary, "summary", "FILE",
                    {"after the run, write to FILE a table of key, value and",
                     "unit (tab-separated) about the curve: its peak, half",
                     "maximum, FWHM, released charge, two estimates of the",
                     "activation energy and whether it is a sum of peaks;", "with FILE -, print only that"})
            .completingFileNames(),
        valueOption(kPlot, "plot", "FILE",
                    {"after the rows, draw the window's chart of them",
                     "(409x274 pixels) to FILE, PNG or SVG by its extension;",
                     "also after a failure, with the rows so far; thousands",
                     "grouped by \",\" (\".\" under --decimal ,); no display needed"})
            .completingFileNames(),
        helpOption(),
        flagOption(kVersion, "version", {"show the version and exit"}),
    };
}

std::vector<OptionDescription> cliOptionDescriptions()
{
    std::vector<OptionDescription> descriptions = modelInputOptionDescriptions();
    for (OptionDescription& description : outputOptionDescriptions())
        descriptions.push_back(std::move(description));
    return descriptions;
}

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
    parseGnuOptions(arguments, optionDefinitionsOf(cliOptionDescriptions()), [&](int id, const std::string& value) {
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

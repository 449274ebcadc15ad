// SPDX-License-Identifier: MIT
#include "cli/curve_operand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/cli_options.h"
#include "cli/strict_number.h"
#include "files/file_failure.h"
#include "files/read_file.h"

namespace tsc::cli {
namespace {

// Larger than any measured curve: some ten million lines.
constexpr std::size_t kLargestFile = 256u << 20;

std::string reasonOf(int error) { return error == kNotRegularFile ? "not a regular file" : std::strerror(error); }

std::string standardInput()
{
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
        text.append(buffer, got);
        if (text.size() > kLargestFile)
            throw InputError{"standard input holds more than 256 MiB"};
        if (got < sizeof buffer) {
            if (std::ferror(stdin))
                throw InputError{std::string("cannot read standard input: ") + std::strerror(errno)};
            return text;
        }
    }
}

// A name on one line: tab, line feed and carriage return as \t, \n, \r.
std::string escapedName(const std::string& name)
{
    std::string shown;
    for (const char c : name)
        shown += c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return shown;
}

}  // namespace

std::string inputFileText(const std::string& path, std::size_t largest)
{
    try {
        const std::optional<std::string> text = readRegularFile(path, largest);
        if (!text)
            throw InputError{"'" + path + "' holds more than " + std::to_string(largest >> 20) + " MiB"};
        return *text;
    } catch (const FileFailure& failure) {
        throw InputError{"cannot read '" + path + "': " + reasonOf(failure.error())};
    }
}

CurveOperand parseCurveOperand(const std::string& text)
{
    // The name stands in the tables' file column, where a tab or a line
    // break would shift or split the rows.
    if (text.find_first_of("\t\n\r") != std::string::npos)
        throw UsageError{"the file name '" + escapedName(text) +
                         "' holds a tab or a line break, which would break the table's rows: rename the file, or "
                         "give it as - (standard input)"};
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0)
        return {text, std::nullopt};
    const std::string suffix = text.substr(at + 1);
    const std::optional<double> rate = readStrictNumber(suffix);
    if (!rate && looksLikeNumber(suffix))
        throw UsageError{"the heating rate after '@' in '" + text + "' must be a finite number of K/s, not '" + suffix +
                         "'"};
    if (!rate)
        return {text, std::nullopt};
    if (!(*rate > 0))
        throw UsageError{"the heating rate after '@' in '" + text + "' must be above 0 K/s"};
    return {text.substr(0, at), rate};
}

std::vector<LoadedCurve> loadCurves(const std::vector<std::string>& operands, const analysis::ColumnChoice& columns,
                                    const std::optional<double>& commonRate, bool sort,
                                    const std::optional<std::string>& sigmaColumn, bool celsius,
                                    analysis::SignalKind signal)
{
    const analysis::TemperatureOrder order{sort, "give --sort to sort the points by temperature",
                                           equalTemperaturesOf(signal)};
    const analysis::TemperatureScale scale{
        celsius ? analysis::TemperatureUnit::celsius : analysis::TemperatureUnit::kelvin, "for \xC2\xB0"
                                                                                          "C give --celsius"};
    std::vector<CurveOperand> parsed;
    bool standardInputTaken = false;
    for (const std::string& operand : operands) {
        parsed.push_back(parseCurveOperand(operand));
        if (parsed.back().path == "-") {
            if (standardInputTaken)
                throw UsageError{"standard input (-) can be read once"};
            standardInputTaken = true;
        }
    }
    std::vector<LoadedCurve> curves;
    for (const CurveOperand& operand : parsed) {
        const std::string text = operand.path == "-" ? standardInput() : inputFileText(operand.path, kLargestFile);
        const std::string name = operand.path == "-" ? "standard input" : "'" + operand.path + "'";
        try {
            curves.push_back({operand.path,
                              operand.rate ? operand.rate : commonRate,
                              analysis::readMeasuredCurve(text, columns, order, scale),
                              {}});
            if (sigmaColumn)
                curves.back().sigma = analysis::readSigmaColumn(text, *sigmaColumn);
        } catch (const analysis::CurveReadError& error) {
            throw InputError{name + ": " + error.what()};
        }
    }
    return curves;
}

analysis::ColumnChoice parseColumnChoice(const std::string& text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 == text.size() ||
        text.find(',', comma + 1) != std::string::npos)
        throw UsageError{"--columns takes two columns, temperature then current, such as 1,2 or T,I"};
    return {text.substr(0, comma), text.substr(comma + 1)};
}

}  // namespace tsc::cli

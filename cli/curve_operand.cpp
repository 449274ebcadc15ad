// SPDX-License-Identifier: MIT
#include "cli/curve_operand.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "cli/cli_options.h"
#include "cli/record_curves.h"
#include "cli/strict_number.h"
#include "files/file_failure.h"
#include "files/read_file.h"
#include "files/read_records.h"

namespace tsc::cli {
namespace {

std::string reasonOf(int error) { return error == kNotRegularFile ? "not a regular file" : std::strerror(error); }

std::string standardInput() { return standardInputText(kLargestCurveFile); }

// A name on one line: tab, line feed and carriage return as \t, \n, \r.
std::string escapedName(const std::string& name)
{
    std::string shown;
    for (const char c : name)
        shown += c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return shown;
}

// "FILE#N": FILE and N, where N is the operand's last characters, digits
// with a sign or none: every such N names a record, which a file may not
// have (0, -1, +1, one beyond any count).
struct RecordSuffix {
    std::string file;
    std::size_t number = 0;  // 0 where N is no plain number of a record
    std::string numberText;  // N as written
};

std::optional<RecordSuffix> recordSuffix(const std::string& path)
{
    const std::size_t hash = path.rfind('#');
    if (hash == std::string::npos || hash == 0)
        return std::nullopt;
    const std::string text = path.substr(hash + 1);
    const std::size_t digits = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return std::nullopt;
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool plain = digits == 0 && error == std::errc() && end == text.data() + text.size();
    return RecordSuffix{path.substr(0, hash), plain ? number : 0, text};
}

LoadedCurve textCurve(const std::string& text, const std::string& path, const std::string& name,
                      const std::optional<double>& rate, const CurveReading& reading)
{
    const analysis::TemperatureOrder order{
        reading.sort, "give --sort to sort the points by temperature",
        analysis::equalTemperaturesOf(reading.signal.value_or(analysis::SignalKind::Current))};
    const analysis::TemperatureScale scale{
        reading.celsius ? analysis::TemperatureUnit::celsius : analysis::TemperatureUnit::kelvin, "for \xC2\xB0"
                                                                                                  "C give --celsius"};
    try {
        LoadedCurve curve{path, rate, analysis::readMeasuredCurve(text, reading.columns, order, scale), {}};
        if (reading.sigmaColumn)
            curve.sigma = analysis::readSigmaColumn(text, *reading.sigmaColumn, reading.columns);
        return curve;
    } catch (const analysis::CurveReadError& error) {
        throw InputError{name + ": " + error.what()};
    }
}

// A file's curves, whichever kind of file it is.
std::vector<LoadedCurve> curvesOfFile(const std::string& path, const std::string& bytes,
                                      const std::optional<double>& rate, const CurveReading& reading)
{
    if (files::recordFileKind(bytes) == files::RecordFileKind::Text)
        return {textCurve(bytes, path, "'" + path + "'", rate, reading)};
    return recordCurves(bytes, {path, std::nullopt, reading.recordType, {}}, rate, reading);
}

}  // namespace

std::string standardInputText(std::size_t largest)
{
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
        text.append(buffer, got);
        if (text.size() > largest)
            throw InputError{"standard input holds more than " + std::to_string(largest >> 20) + " MiB"};
        if (got < sizeof buffer) {
            if (std::ferror(stdin))
                throw InputError{std::string("cannot read standard input: ") + std::strerror(errno)};
            return text;
        }
    }
}

std::string inputFileText(const std::string& path, std::size_t largest)
{
    try {
        std::optional<std::string> text = readRegularFile(path, largest);
        if (!text)
            throw InputError{"'" + path + "' holds more than " + std::to_string(largest >> 20) + " MiB"};
        return std::move(*text);  // not a second copy of a large file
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

bool hasRecordSuffix(const std::string& path) { return recordSuffix(path).has_value(); }

std::vector<LoadedCurve> loadOperand(const CurveOperand& operand, const CurveReading& reading)
{
    const std::optional<double> rate = operand.rate ? operand.rate : reading.commonRate;
    const std::optional<RecordSuffix> suffix = recordSuffix(operand.path);
    if (!suffix)
        return curvesOfFile(operand.path, inputFileText(operand.path, kLargestCurveFile), rate, reading);
    std::optional<std::string> fileFault;
    std::string bytes;
    try {
        bytes = inputFileText(suffix->file, kLargestCurveFile);
    } catch (const InputError& error) {
        fileFault = error.message;
    }
    if (!fileFault && files::recordFileKind(bytes) != files::RecordFileKind::Text) {
        // Which one is meant cannot be told: neither is taken.
        std::error_code error;
        if (std::filesystem::exists(operand.path, error))
            throw InputError{"both '" + suffix->file + "' (a reader's file) and '" + operand.path +
                             "' exist: which one is meant is not clear, rename one"};
        return recordCurves(bytes, {suffix->file, suffix->number, reading.recordType, suffix->numberText}, rate,
                            reading);
    }
    // Not a record: the whole operand is the name of a file ("a#1").
    try {
        bytes = inputFileText(operand.path, kLargestCurveFile);
    } catch (const InputError&) {
        if (fileFault)
            throw InputError{*fileFault};
        throw InputError{"'" + suffix->file +
                         (bytes.empty() ? "' is an empty file" : "' is a text curve, not a reader's file") +
                         ": it has no record " + suffix->numberText};
    }
    return curvesOfFile(operand.path, bytes, rate, reading);
}

std::vector<LoadedCurve> loadCurves(const std::vector<std::string>& operands, const analysis::ColumnChoice& columns,
                                    const std::optional<double>& commonRate, bool sort,
                                    const std::optional<std::string>& sigmaColumn, bool celsius,
                                    const std::optional<std::string>& recordType,
                                    std::optional<analysis::SignalKind> signal)
{
    const CurveReading reading{columns, commonRate, sort, sigmaColumn, celsius, recordType, signal};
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
        if (operand.path != "-") {
            for (LoadedCurve& curve : loadOperand(operand, reading))
                curves.push_back(std::move(curve));
            continue;
        }
        const std::string text = standardInput();
        if (files::recordFileKind(text) != files::RecordFileKind::Text)
            throw InputError{"standard input holds a luminescence reader's file: give the file by its name"};
        curves.push_back(textCurve(text, "-", "standard input", operand.rate ? operand.rate : commonRate, reading));
    }
    return curves;
}

analysis::SignalKind signalOfCurves(const std::vector<LoadedCurve>& curves, std::optional<analysis::SignalKind> given)
{
    if (given)
        return *given;
    const auto isRecord = [](const LoadedCurve& curve) { return curve.record; };
    const bool anyRecord = std::any_of(curves.begin(), curves.end(), isRecord);
    if (anyRecord && !std::all_of(curves.begin(), curves.end(), isRecord))
        throw InputError{"records hold counts and text files currents: give --signal counts or --signal current"};
    return anyRecord ? analysis::SignalKind::Counts : analysis::SignalKind::Current;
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

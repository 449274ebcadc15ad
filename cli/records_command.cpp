// SPDX-License-Identifier: MIT
#include "cli/records_command.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "cli/command_frame.h"
#include "cli/curve_operand.h"
#include "cli/option_parser.h"
#include "cli/record_curves.h"
#include "cli/standard_output.h"
#include "cli/strict_number.h"
#include "files/read_records.h"

namespace tsc::cli {
namespace {

struct RecordsOptions {
    std::vector<std::string> files;
    bool help = false;
    std::optional<PlotRequest> plot;  // never: this command draws nothing
};

RecordsOptions parseRecordsOptions(const std::vector<std::string>& arguments)
{
    RecordsOptions options;
    options.files = parseGnuOptionsAndOperands(arguments, optionDefinitionsOf(recordsOptionDescriptions()),
                                               [&](int, const std::string&) { options.help = true; });
    if (options.help)
        return options;
    if (options.files.empty())
        throw UsageError{"give at least one file of a luminescence reader"};
    for (const std::string& file : options.files) {
        if (file == "-")
            throw UsageError{"records reads files by their names, not standard input"};
        // The name stands in the table's file column.
        if (file.find_first_of("\t\n\r") != std::string::npos)
            throw UsageError{"a file name holds a tab or a line break, which would break the table's rows"};
    }
    return options;
}

std::string usageText()
{
    return "Usage: tscsim-cli records FILE...\n"
           "Lists the records of luminescence readers' files (Risø BIN/BINX, XLUM,\n"
           "XSYG), one tab-separated row per record under a header:\n"
           "  file index type position run set points T_first_K T_last_K rate_K_per_s\n"
           "  sample\n"
           "index is the record's number from 1, as FILE#N names it for analyze and fit;\n"
           "type as the file names it (TL, OSL, ...; a number where the maker's list\n"
           "names none); T_first_K and T_last_K the first and last channel's\n"
           "temperature, nan for a record with no temperature axis; rate_K_per_s the\n"
           "record's heating rate, nan where it states none; sample the sample's name,\n"
           "tabs and line breaks in it as spaces; - where the file has no value.\n"
           "\n" +
           optionLines(recordsOptionDescriptions()) +
           "\n"
           "Example:\n"
           "  tscsim-cli records examples/aliquots.binx\n"
           "\n"
           "Exit status: 0 done, 1 a file could not be read, is empty or a text curve, or\n"
           "is no valid file of its format (one line naming the file, the record and the\n"
           "byte offset; the other files are listed), 2 bad usage.\n";
}

std::string orDash(const std::optional<int>& value) { return value ? std::to_string(*value) : "-"; }

std::string sampleText(const std::string& sample)
{
    std::string shown = sample;
    for (char& c : shown)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return shown.empty() ? "-" : shown;
}

std::string recordRow(const std::string& file, const files::LuminescenceRecord& record)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    const bool hasAxis = !record.temperatures.empty();
    const bool hasRate = record.heatingRate && std::isfinite(*record.heatingRate) && *record.heatingRate > 0;
    return file + "\t" + std::to_string(record.index) + "\t" + (record.type.empty() ? "-" : record.type) + "\t" +
           orDash(record.position) + "\t" + orDash(record.run) + "\t" + orDash(record.set) + "\t" +
           std::to_string(record.signal.size()) + "\t" + shortestText(hasAxis ? record.temperatures.front() : none) +
           "\t" + shortestText(hasAxis ? record.temperatures.back() : none) + "\t" +
           shortestText(hasRate ? *record.heatingRate : none) + "\t" + sampleText(record.sample) + "\n";
}

// The file's rows; throws InputError.
std::string fileRows(const std::string& file)
{
    const std::string bytes = inputFileText(file, kLargestCurveFile);
    if (bytes.empty())
        throw InputError{"'" + file + "' is an empty file"};
    if (files::recordFileKind(bytes) == files::RecordFileKind::Text)
        throw InputError{"'" + file + "' is a text curve, not a reader's file"};
    std::string rows;
    visitRecordsOfFile(file, bytes, [&](files::LuminescenceRecord&& record) { rows += recordRow(file, record); });
    return rows;
}

int run(const RecordsOptions& options)
{
    int status = 0;
    bool listed = false;  // the header goes out with the first file listed, never alone
    for (const std::string& file : options.files) {
        try {
            const std::string rows = fileRows(file);
            if (!std::exchange(listed, true))
                writeOutput(
                    "file\tindex\ttype\tposition\trun\tset\tpoints\tT_first_K\tT_last_K\trate_K_per_s\tsample\n");
            writeOutput(rows);
        } catch (const InputError& e) {
            printToStandardError("tscsim-cli records: " + e.message);
            status = 1;
        }
    }
    flushOutput();
    return status;
}

}  // namespace

std::vector<OptionDescription> recordsOptionDescriptions() { return {helpOption()}; }

int runRecordsCommand(const std::vector<std::string>& arguments)
{
    return runCommand<RecordsOptions>(
        "records", [&] { return parseRecordsOptions(arguments); }, true, usageText(), run);
}

}  // namespace tsc::cli

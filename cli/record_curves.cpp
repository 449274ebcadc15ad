// SPDX-License-Identifier: MIT
#include "cli/record_curves.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "analysis/curve_fault.h"
#include "analysis/curve_sorting.h"
#include "cli/cli_options.h"
#include "cli/strict_number.h"
#include "files/read_records.h"

namespace tsc::cli {
namespace {

// A record's points by their channel, from 1, as the reader's software counts them.
class ChannelNames final : public analysis::CurvePointNames {
public:
    explicit ChannelNames(const analysis::MeasuredCurve& curve) : curve_(curve) {}
    std::string place(std::size_t point) const override { return "channel " + std::to_string(point + 1); }
    std::string temperatureText(std::size_t point) const override { return shortestText(curve_.temperatures[point]); }
    std::string currentText(std::size_t point) const override { return shortestText(curve_.currents[point]); }

private:
    const analysis::MeasuredCurve& curve_;
};

bool sameType(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

std::string recordName(const std::string& path, std::size_t index) { return path + "#" + std::to_string(index); }

// The records `choice` takes, without their metadata (no curve needs it), so
// that only these are held while the file is read.
struct ChosenRecords {
    std::vector<files::LuminescenceRecord> records;
    std::size_t total = 0;  // the file's records
};

bool isChosen(const files::LuminescenceRecord& record, const RecordChoice& choice)
{
    if (choice.number)
        return record.index == *choice.number;
    return sameType(record.type, choice.type.value_or("TL"));
}

// Throws InputError: no record N, no record of the type, several TL records without --records.
void checkChoice(const ChosenRecords& chosen, const RecordChoice& choice)
{
    const std::string file = "'" + choice.path + "'";
    if (choice.number && chosen.records.empty())
        throw InputError{file + " has no record " +
                         (choice.numberText.empty() ? std::to_string(*choice.number) : choice.numberText) +
                         ": it holds " + (chosen.total == 0 ? "none" : "records 1 to " + std::to_string(chosen.total))};
    if (choice.number)
        return;
    const std::string type = choice.type.value_or("TL");
    if (chosen.records.empty())
        throw InputError{file + " holds no " + type + " record (tscsim-cli records lists what it holds)"};
    if (!choice.type && chosen.records.size() > 1)
        throw InputError{file + " holds " + std::to_string(chosen.records.size()) +
                         " TL records: choose one with FILE#N or take them all with --records TL"};
}

// A record's own rate is taken only where a reader could have heated at it:
// above 0 and finite, and from 1e-6 K/s (11 days for 1000 K) to 1e4 K/s
// (beyond any reader's heater); anything else is a fault of the file.
void checkOwnRate(double rate, const std::string& name)
{
    constexpr double kSlowestRate = 1e-6;  // K/s
    constexpr double kFastestRate = 1e4;
    if (std::isfinite(rate) && rate >= kSlowestRate && rate <= kFastestRate)
        return;
    throw InputError{"'" + name + "': its heating rate " + shortestText(rate) + " K/s is implausible (taken are " +
                     shortestText(kSlowestRate) + " to " + shortestText(kFastestRate) + " K/s): give " + name +
                     "@RATE (K/s) or --rate"};
}

LoadedCurve curveOfRecord(const files::LuminescenceRecord& record, const std::string& name,
                          const std::optional<double>& rate, const CurveReading& reading)
{
    const std::string shown = "'" + name + "'";
    // A TL record of no channels has its axis: it is empty.
    if (record.signal.empty() && sameType(record.type, "TL"))
        throw InputError{shown + " (" + record.type + ") has no points"};
    if (record.temperatures.empty())
        throw InputError{shown + " (" + record.type + ") has no temperature axis: analyze and fit take TL records"};
    if (reading.sigmaColumn)
        throw InputError{shown + ": --weights column=NAME reads a text file's column, and a record has no columns"};
    const analysis::MeasuredCurve curve{record.temperatures, record.signal};
    const analysis::EqualTemperatures equal =
        analysis::equalTemperaturesOf(reading.signal.value_or(analysis::SignalKind::Counts));
    const analysis::TemperatureOrder order{reading.sort, "give --sort to sort the points by temperature", equal};
    if (const std::optional<std::string> fault = analysis::curveFault(curve, ChannelNames(curve), order))
        throw InputError{shown + ": " + *fault};
    // A rate of 0 is what a reader writes where it has none.
    const bool ownRate = record.heatingRate && *record.heatingRate != 0;
    if (!rate && ownRate)
        checkOwnRate(*record.heatingRate, name);
    return {name,
            rate      ? rate
            : ownRate ? record.heatingRate
                      : std::nullopt,
            reading.sort ? analysis::sortedByTemperature(curve, equal) : curve,
            {},
            true};
}

}  // namespace

void visitRecordsOfFile(const std::string& path, const std::string& bytes, const files::RecordVisitor& visit)
{
    try {
        files::visitRecords(bytes, visit);
    } catch (const files::RecordFormatError& error) {
        throw InputError{"'" + path + "': " + error.what()};
    }
}

std::vector<LoadedCurve> recordCurves(const std::string& bytes, const RecordChoice& choice,
                                      const std::optional<double>& rate, const CurveReading& reading)
{
    ChosenRecords chosen;
    visitRecordsOfFile(choice.path, bytes, [&](files::LuminescenceRecord&& record) {
        ++chosen.total;
        if (!isChosen(record, choice))
            return;
        record.metadata.clear();
        chosen.records.push_back(std::move(record));
    });
    checkChoice(chosen, choice);
    std::vector<LoadedCurve> curves;
    for (const files::LuminescenceRecord& record : chosen.records)
        curves.push_back(curveOfRecord(record, recordName(choice.path, record.index), rate, reading));
    return curves;
}

std::string recordTypeOption(const std::string& value)
{
    if (value.empty())
        throw UsageError{"--records takes a record type (TL, OSL, ...; tscsim-cli records lists them), not ''"};
    return value;
}

std::string readerFilesHelp()
{
    return "A luminescence reader's file (Risø BIN/BINX, XLUM, XSYG) gives its TL\n"
           "records as curves: FILE#N is its record N (from 1; 'tscsim-cli records\n"
           "FILE' lists them), FILE its one TL record, or with --records TYPE every\n"
           "record of TYPE. Each is named FILE#N in the output and holds the file's\n"
           "temperatures (K) and counts\n"
           "(--signal counts unless --signal says otherwise; --celsius and --columns are\n"
           "for text files); its heating rate is RATE, else --rate, else the record's.\n"
           "#N names a record only at the end of the name of a reader's file: a#1.tsv,\n"
           "and a text file named a#1, are files like any other; where a reader's file a\n"
           "and a file a#1 both exist, a#1 is refused as unclear.\n";
}

}  // namespace tsc::cli

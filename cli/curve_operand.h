// SPDX-License-Identifier: MIT
#pragma once
// The measured curves that analyze and fit read: operands "FILE" or
// "FILE@RATE", "-" for standard input; of a luminescence reader's file
// "FILE#N" or "FILE#N@RATE", its record N (from 1), or "FILE", the records
// --records chooses (cli/record_curves.h).

#include <optional>
#include <string>
#include <vector>

#include "analysis/measured_curve.h"
#include "analysis/signal_kind.h"

namespace tsc::cli {

struct CurveOperand {
    std::string path;            // "-": standard input
    std::optional<double> rate;  // K/s, after "@"
};

// Splits at the last "@" when what follows is a number (a file name may hold
// "@" itself). Throws UsageError for a name holding a tab or a line break,
// for a rate that is not above 0, and for a
// suffix that reads as a number but no finite one ("@inf", "@nan", "@1e400").
CurveOperand parseCurveOperand(const std::string& text);

struct LoadedCurve {
    std::string name;  // as given, for the output's file column ("FILE#N" for a record)
    std::optional<double> rate;
    analysis::MeasuredCurve curve;
    std::vector<double> sigma;  // one per point where a sigma column is read
    bool record = false;        // a reader's record: its signal is counts
};

// A file that cannot be read or is no curve, in one line naming it.
struct InputError {
    std::string message;
};

// The whole of a regular file of at most `largest` bytes (a whole number of
// MiB); throws InputError naming it.
std::string inputFileText(const std::string& path, std::size_t largest);
// The whole of standard input, at most `largest` bytes (as above).
std::string standardInputText(std::size_t largest);

// Larger than any measured curve: some ten million lines.
inline constexpr std::size_t kLargestCurveFile = 256u << 20;

// Whether the operand's name ends in "#N", N digits: a record of a reader's
// file, if the file before it is one.
bool hasRecordSuffix(const std::string& path);

// How analyze and fit read their operands: the options that apply to every
// one of them.
struct CurveReading {
    analysis::ColumnChoice columns;
    std::optional<double> commonRate;  // --rate
    bool sort = false;
    std::optional<std::string> sigmaColumn;
    bool celsius = false;
    std::optional<std::string> recordType;  // --records TYPE
    // --signal; without it a reader's records are counts, text currents
    // (rows of one temperature: counts summed, currents averaged).
    std::optional<analysis::SignalKind> signal;
};

// The curves of one operand, not "-": a text file's one curve, the records
// of a reader's file the operand chooses (cli/record_curves.h). A "#N" at
// the end names a record only where the file before it is a reader's file;
// else the whole operand is the file's name. Throws InputError.
std::vector<LoadedCurve> loadOperand(const CurveOperand& operand, const CurveReading& reading);

// Reads every operand's curve, each rate from its "@RATE" or else
// `commonRate`; with `sort` (--sort), points in any order, sorted by
// temperature and equal ones averaged; without, a step back is refused
// with the advice to give --sort. With `sigmaColumn` (not with `sort`),
// each point's sigma from that column too (analysis::readSigmaColumn).
// With `celsius` (--celsius), the temperatures are in °C unless a header
// says otherwise (analysis/temperature_unit.h). A reader's file gives the
// records loadOperand chooses, `recordType` as its --records.
// Throws InputError, UsageError for "-" given twice.
std::vector<LoadedCurve> loadCurves(const std::vector<std::string>& operands, const analysis::ColumnChoice& columns,
                                    const std::optional<double>& commonRate, bool sort = false,
                                    const std::optional<std::string>& sigmaColumn = std::nullopt, bool celsius = false,
                                    const std::optional<std::string>& recordType = std::nullopt,
                                    std::optional<analysis::SignalKind> signal = std::nullopt);

// The signal the curves hold: `given` (--signal) where given; else counts
// where all are records, the current where none is. Throws InputError for
// records and text files mixed without --signal (found in the files).
analysis::SignalKind signalOfCurves(const std::vector<LoadedCurve>& curves, std::optional<analysis::SignalKind> given);

// "T,I" of --columns; throws UsageError for anything but two names.
analysis::ColumnChoice parseColumnChoice(const std::string& text);

}  // namespace tsc::cli

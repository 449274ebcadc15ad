// SPDX-License-Identifier: MIT
#pragma once
// --each of analyze and fit: every curve of the operands on its own, on
// --jobs threads, in one table with the curve's source first and why it
// failed last. The operands are read one at a time by the threads, so a
// batch of any length keeps the memory of a few curves.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/signal_kind.h"
#include "cli/curve_operand.h"
#include "cli/option_description.h"

namespace tsc::cli {

// One curve's rows: each the tab-separated fields between source and
// error. A curve with an error is counted as failed; its rows, where it
// has any, are still printed, each with the error.
struct CurveRows {
    std::vector<std::string> rows;
    std::string error;  // empty for a good curve
};

struct EachCurveTable {
    std::string columns;       // the header's names between source and error
    std::string failedFields;  // the fields of a failed curve's one row: nan or -
    // The curves of one operand; throws InputError.
    std::function<std::vector<LoadedCurve>(const std::string& operand)> curvesOf;
    // One curve's rows; throws InputError or std::exception for a curve
    // that fails.
    std::function<CurveRows(const LoadedCurve&)> rowsOf;
};

// The signal of an --each table, whose columns name it before any curve
// is computed: --signal where given; else that of the first operand's
// curves (counts for a reader's records, current for text files).
analysis::SignalKind eachSignal(const std::vector<std::string>& operands, std::optional<analysis::SignalKind> given,
                                const std::function<std::vector<LoadedCurve>(const std::string&)>& curvesOf);

// Throws InputError for a curve of the other kind than the table's, where
// --signal was not given to say what both hold.
void checkEachSignal(const LoadedCurve& curve, std::optional<analysis::SignalKind> given, analysis::SignalKind table);

// --each and --jobs, in a command's table of options.
OptionDescription eachOption(int id);
OptionDescription jobsOption(int id);

// --jobs N: a whole number from 1; throws UsageError.
std::size_t parseJobs(const std::string& text);

// Prints the header and each curve's rows in the operands' order, as soon
// as they and all before them are done, on `jobs` threads. Returns 1 when
// a curve failed, else 0. Throws UsageError for "-" given twice (before
// anything is printed), OutputFailure.
int printEachCurve(const std::vector<std::string>& operands, const EachCurveTable& table, std::size_t jobs);

}  // namespace tsc::cli

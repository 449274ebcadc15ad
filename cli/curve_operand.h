// SPDX-License-Identifier: MIT
#pragma once
// The measured curves that analyze and fit read: operands "FILE" or
// "FILE@RATE", "-" for standard input.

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
    std::string name;  // as given, for the output's file column
    std::optional<double> rate;
    analysis::MeasuredCurve curve;
    std::vector<double> sigma;  // one per point where a sigma column is read
};

// A file that cannot be read or is no curve, in one line naming it.
struct InputError {
    std::string message;
};

// The whole of a regular file of at most `largest` bytes (a whole number of
// MiB); throws InputError naming it.
std::string inputFileText(const std::string& path, std::size_t largest);

// Reads every operand's curve, each rate from its "@RATE" or else
// `commonRate`; with `sort` (--sort), points in any order, sorted by
// temperature and equal ones averaged; without, a step back is refused
// with the advice to give --sort. With `sigmaColumn` (not with `sort`),
// each point's sigma from that column too (analysis::readSigmaColumn).
// With `celsius` (--celsius), the temperatures are in °C unless a header
// says otherwise (analysis/temperature_unit.h).
// Throws InputError, UsageError for "-" given twice.
std::vector<LoadedCurve> loadCurves(const std::vector<std::string>& operands, const analysis::ColumnChoice& columns,
                                    const std::optional<double>& commonRate, bool sort = false,
                                    const std::optional<std::string>& sigmaColumn = std::nullopt, bool celsius = false,
                                    analysis::SignalKind signal = analysis::SignalKind::Current);

// "T,I" of --columns; throws UsageError for anything but two names.
analysis::ColumnChoice parseColumnChoice(const std::string& text);

}  // namespace tsc::cli

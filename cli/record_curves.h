// SPDX-License-Identifier: MIT
#pragma once
// The curves analyze and fit take from a luminescence reader's file: the
// record "FILE#N" names, every record of --records TYPE, or else the file's
// one TL record.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/curve_operand.h"
#include "files/luminescence_record.h"
#include "files/record_visitor.h"

namespace tsc::cli {

struct RecordChoice {
    std::string path;                   // the file, as given, without "#N"
    std::optional<std::size_t> number;  // N of "FILE#N", from 1
    std::optional<std::string> type;    // --records TYPE, matched in any case
    std::string numberText;             // N as written ("+1", "99999999999999999999")
};

// Each record of the file `path` holds as `bytes`, handed to `visit` as it
// is read; throws InputError with the reader's message (the record and the
// byte offset) after the name.
void visitRecordsOfFile(const std::string& path, const std::string& bytes, const files::RecordVisitor& visit);

// The chosen records of the file `choice.path` holds as `bytes` (only these
// are kept while it is read) as curves named "FILE#N", with the checks of a text
// file's points (a channel named by its number from 1), sorted with
// `reading.sort`. Each rate is `rate` (@RATE, else --rate) where given,
// else the record's own where it states one above 0. Throws InputError
// naming FILE or FILE#N: no record N, no TL record or several without
// --records, no record of --records' type, a record with no temperature
// axis (OSL), --weights column=NAME (a record has no columns), points that
// are no measured curve.
std::vector<LoadedCurve> recordCurves(const std::string& bytes, const RecordChoice& choice,
                                      const std::optional<double>& rate, const CurveReading& reading);

// --records TYPE's value; throws UsageError for an empty one.
std::string recordTypeOption(const std::string& value);

// The paragraph of analyze's and fit's help on reader's files, lines ending in "\n".
std::string readerFilesHelp();

}  // namespace tsc::cli

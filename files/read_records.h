// SPDX-License-Identifier: MIT
#pragma once
// The one door to the readers of the luminescence readers' files: which
// format a file's bytes are in (told by the bytes themselves: BIN/BINX by
// its first bytes, the XML formats by their root element, never by the
// name), and its records whatever the format.

#include <string_view>
#include <vector>

#include "files/luminescence_record.h"
#include "files/record_visitor.h"

namespace tsc::files {

// Which kind of file the bytes are: a reader's (BINX, XLUM, XSYG) or plain text.
enum class RecordFileKind { Text, Binx, Xlum, Xsyg };
RecordFileKind recordFileKind(std::string_view bytes);

// Every record of a reader's file; throws RecordFormatError (also for a
// text file, which holds no records).
std::vector<LuminescenceRecord> readRecords(std::string_view bytes);

// The same, each record handed to `visit` as soon as it is read: memory for
// one record at a time, not the file's all.
void visitRecords(std::string_view bytes, const RecordVisitor& visit);

}  // namespace tsc::files

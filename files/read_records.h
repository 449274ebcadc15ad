// SPDX-License-Identifier: MIT
#pragma once
// The records of a luminescence reader's file, whichever format it is in:
// the format is told by the file's own bytes (the XML root element), never
// by its name.

#include <string_view>
#include <vector>

#include "files/luminescence_record.h"

namespace tsc::files {

// Throws RecordFormatError for a file of no format known here, or a
// malformed file of one.
std::vector<LuminescenceRecord> readRecords(std::string_view bytes);

}  // namespace tsc::files

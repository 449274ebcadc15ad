// SPDX-License-Identifier: MIT
#pragma once
// The Risø BIN/BINX files of the Risø TL/OSL readers, versions 03 to 08: a
// sequence of records, each a header and its counts.

#include <string_view>
#include <vector>

#include "files/luminescence_record.h"
#include "files/record_visitor.h"

namespace tsc::files {

// Whether `bytes` start as a BIN/BINX record: a version the reader knows, or
// a small one it does not (1 to 99) with a LENGTH the file can hold, which
// readBinx refuses by its number.
bool looksLikeBinx(std::string_view bytes);

// Every record of the file, in order (none for no bytes); its type is
// LTYPE's name (TL, OSL, IRSL, ...), or the code where the manual names
// none, and its counts are its last 4 NPOINTS bytes. A TL record's
// temperatures are its NPOINTS channels' ends, channel i (from 0) at
// LOW + (i + 1) (HIGH - LOW) / NPOINTS, in K (the file's °C + 273.15); its
// heating rate is RATE. Each header field is in `metadata` by the manual's
// name. Throws RecordFormatError naming the record and the byte offset of the
// fault: a header the bytes do not hold, an unknown version, a LENGTH that is
// not positive, smaller than the header or beyond the file's end, NPOINTS
// negative or more than the record holds, a text longer than its field, a TL
// record's LOW or HIGH not finite.
std::vector<LuminescenceRecord> readBinx(std::string_view bytes);

// The same records, each handed to `visit` as soon as it is read.
void visitBinx(std::string_view bytes, const RecordVisitor& visit);

}  // namespace tsc::files

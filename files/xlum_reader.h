// SPDX-License-Identifier: MIT
#pragma once
// XLUM, the open XML exchange format of luminescence data (formatVersion
// 1.0): xlum > sample > sequence > record > curve. Every record in the
// file's order is one LuminescenceRecord. A TL record's temperatures come
// from its "thermocouple" curve (vUnit K or °C) and its signal from its
// "PMT" curve, each on its own tValues (see files/tl_curve.h); any other
// record gives its single PMT curve's values, if it has one, and no
// temperatures. The sequence's position is the record's position; the
// attributes of sample, sequence, record and curves are its metadata, named
// "sample.name", "sequence.position", "record.recordType",
// "curve2.component" (curves counted from 1 within the record; tValues left
// out, being the curve's times).

#include <string_view>
#include <vector>

#include "files/luminescence_record.h"
#include "files/record_visitor.h"

namespace tsc::files {

// Throws RecordFormatError naming the record and the XML line.
std::vector<LuminescenceRecord> readXlum(std::string_view bytes);

// The same records, each handed to `visit` as soon as it is read.
void visitXlum(std::string_view bytes, const RecordVisitor& visit);

// Whether the root element of `bytes` is <xlum> (any namespace prefix),
// without reading the rest of the file.
bool looksLikeXlum(std::string_view bytes);

}  // namespace tsc::files

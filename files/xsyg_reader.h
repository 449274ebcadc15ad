// SPDX-License-Identifier: MIT
#pragma once
// XSYG, the XML files of the Freiberg Instruments lexsyg readers: Sample >
// Sequence > Record > Curve, each curve's data pairs "t,v;t,v;..." and its
// quantities in curveDescripter ("t [s]; cts [1/ch]"). Every record in the
// file's order is one LuminescenceRecord. A TL record's signal is its curve
// of counts against time and its temperatures come from its curve of the
// heating element's temperature ("t [s]; T [°C]", or T [K]; the measured one
// where a predefined one is beside it), interpolated onto the counts' times
// (files/tl_curve.h). Any other record gives its single curve of counts, if
// it has one, and no temperatures. A curve of more than two quantities (a
// spectrum) is neither. The sequence's position is the record's position;
// the attributes of Sample, Sequence, Record and Curves are its metadata,
// named "sample.name", "sequence.position", "record.recordType",
// "curve1.curveDescripter" (curves counted from 1 within the record).

#include <string_view>
#include <vector>

#include "files/luminescence_record.h"
#include "files/record_visitor.h"

namespace tsc::files {

// Throws RecordFormatError naming the record and the XML line.
std::vector<LuminescenceRecord> readXsyg(std::string_view bytes);

// The same records, each handed to `visit` as soon as it is read.
void visitXsyg(std::string_view bytes, const RecordVisitor& visit);

// Whether the root element of `bytes` is <Sample>, without reading the rest
// of the file.
bool looksLikeXsyg(std::string_view bytes);

}  // namespace tsc::files

// SPDX-License-Identifier: MIT
#include "files/read_records.h"

#include <utility>

#include "files/binx_reader.h"
#include "files/xlum_reader.h"
#include "files/xsyg_reader.h"

namespace tsc::files {

RecordFileKind recordFileKind(std::string_view bytes)
{
    // A BIN/BINX file tells itself by its first bytes, the XML formats by
    // their root element.
    if (looksLikeBinx(bytes))
        return RecordFileKind::Binx;
    if (looksLikeXlum(bytes))
        return RecordFileKind::Xlum;
    if (looksLikeXsyg(bytes))
        return RecordFileKind::Xsyg;
    return RecordFileKind::Text;
}

void visitRecords(std::string_view bytes, const RecordVisitor& visit)
{
    switch (recordFileKind(bytes)) {
    case RecordFileKind::Binx: return visitBinx(bytes, visit);
    case RecordFileKind::Xlum: return visitXlum(bytes, visit);
    case RecordFileKind::Xsyg: return visitXsyg(bytes, visit);
    case RecordFileKind::Text: break;
    }
    throw RecordFormatError("not a luminescence reader's file (BIN/BINX, XLUM or XSYG)");
}

std::vector<LuminescenceRecord> readRecords(std::string_view bytes)
{
    std::vector<LuminescenceRecord> records;
    visitRecords(bytes, [&](LuminescenceRecord&& record) { records.push_back(std::move(record)); });
    return records;
}

}  // namespace tsc::files

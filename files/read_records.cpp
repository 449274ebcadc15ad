// SPDX-License-Identifier: MIT
#include "files/read_records.h"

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

std::vector<LuminescenceRecord> readRecords(std::string_view bytes)
{
    switch (recordFileKind(bytes)) {
    case RecordFileKind::Binx: return readBinx(bytes);
    case RecordFileKind::Xlum: return readXlum(bytes);
    case RecordFileKind::Xsyg: return readXsyg(bytes);
    case RecordFileKind::Text: break;
    }
    throw RecordFormatError("not a luminescence reader's file (BIN/BINX, XLUM or XSYG)");
}

}  // namespace tsc::files

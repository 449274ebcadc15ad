// SPDX-License-Identifier: MIT
#include "files/read_records.h"

#include "files/binx_reader.h"

namespace tsc::files {

RecordFileKind recordFileKind(std::string_view bytes)
{
    if (looksLikeBinx(bytes))
        return RecordFileKind::Binx;
    // The XML formats plug in here: looksLikeXlum gives Xlum, looksLikeXsyg Xsyg.
    return RecordFileKind::Text;
}

std::vector<LuminescenceRecord> readRecords(std::string_view bytes)
{
    switch (recordFileKind(bytes)) {
    case RecordFileKind::Binx: return readBinx(bytes);
    // The XML formats plug in here: readXlum for Xlum, readXsyg for Xsyg.
    case RecordFileKind::Xlum:
    case RecordFileKind::Xsyg:
    case RecordFileKind::Text: break;
    }
    throw RecordFormatError("not a luminescence reader's file (BIN/BINX, XLUM or XSYG)");
}

}  // namespace tsc::files

// SPDX-License-Identifier: MIT
#include "files/read_records.h"

#include "files/binx_reader.h"
#include "files/xlum_reader.h"
#include "files/xsyg_reader.h"

namespace tsc::files {

std::vector<LuminescenceRecord> readRecords(std::string_view bytes)
{
    // A BIN/BINX file tells itself by its first bytes, the XML formats by
    // their root element.
    if (looksLikeBinx(bytes))
        return readBinx(bytes);
    if (looksLikeXlum(bytes))
        return readXlum(bytes);
    if (looksLikeXsyg(bytes))
        return readXsyg(bytes);
    throw RecordFormatError("the file is none of the luminescence readers' formats known here (BIN/BINX, XLUM, XSYG)");
}

}  // namespace tsc::files

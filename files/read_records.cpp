// SPDX-License-Identifier: MIT
#include "files/read_records.h"

#include "files/xlum_reader.h"
#include "files/xsyg_reader.h"

namespace tsc::files {

std::vector<LuminescenceRecord> readRecords(std::string_view bytes)
{
    if (looksLikeXlum(bytes))
        return readXlum(bytes);
    if (looksLikeXsyg(bytes))
        return readXsyg(bytes);
    // The Risø BIN/BINX branch goes here, before the refusal: its reader
    // (files/binx_reader.h) tells its files by their own first bytes.
    throw RecordFormatError("the file is none of the luminescence readers' formats known here (XLUM, XSYG)");
}

}  // namespace tsc::files

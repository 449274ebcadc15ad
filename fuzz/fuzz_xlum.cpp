// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the XLUM reader (the demands: fuzz/record_checks.h).
#include "files/xlum_reader.h"
#include "fuzz/record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return tsc::fuzz::fuzzOne(tsc::files::readXlum, data, size);
}

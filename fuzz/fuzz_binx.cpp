// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the BIN/BINX reader. It either refuses them with a
// RecordFormatError of one line of printable ASCII that names the record, or
// returns records numbered from 1, whose counts fit in the bytes, whose
// temperatures are none or one finite value per count, and whose metadata are
// texts of one line of valid UTF-8. Any violation aborts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/binx_reader.h"

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool isPrintableAscii(std::string_view text)
{
    for (const char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// The reader's texts: ASCII without control characters, or two-byte UTF-8
// (Latin-1's upper half).
bool isOneLineOfUtf8(std::string_view text)
{
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (byte >= 0x20 && byte < 0x7F)
            continue;
        if (byte != 0xC2 && byte != 0xC3)
            return false;
        if (++k == text.size() || (static_cast<unsigned char>(text[k]) & 0xC0U) != 0x80)
            return false;
    }
    return true;
}

void checkRecords(const std::vector<tsc::files::LuminescenceRecord>& records, std::size_t size)
{
    std::size_t counts = 0;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto& record = records[r];
        require(record.index == r + 1);
        require(!record.metadata.empty() && !record.type.empty());
        counts += record.signal.size();
        require(record.temperatures.empty() || record.temperatures.size() == record.signal.size());
        for (const double t : record.temperatures)
            require(std::isfinite(t));
        for (const double y : record.signal)
            require(std::isfinite(y));
        for (const auto& [name, text] : record.metadata)
            require(isPrintableAscii(name) && isOneLineOfUtf8(text));
        require(isOneLineOfUtf8(record.sample));
    }
    require(counts <= size / 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool looksLikeBinx = tsc::files::looksLikeBinx(bytes);
    try {
        const auto records = tsc::files::readBinx(bytes);
        require(looksLikeBinx || size == 0);
        checkRecords(records, size);
    } catch (const tsc::files::RecordFormatError& e) {
        const std::string_view message = e.what();
        require(message.starts_with("record ") && isPrintableAscii(message));
    } catch (...) {
        require(false);
    }
    return 0;
}

// SPDX-License-Identifier: MIT
#pragma once
// What the fuzz targets of the XML readers demand of every input: either
// records numbered 1, 2, ... whose curves are finite, a TL record's
// temperatures one per count, or a RecordFormatError of one line of
// printable text. Any violation, or any other exception, aborts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "files/luminescence_record.h"

namespace tsc::fuzz {

inline void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

inline bool allFinite(const std::vector<double>& values)
{
    for (const double value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

inline void checkRecords(const std::vector<files::LuminescenceRecord>& records)
{
    for (std::size_t k = 0; k < records.size(); ++k) {
        const files::LuminescenceRecord& record = records[k];
        require(record.index == k + 1);
        require(allFinite(record.temperatures) && allFinite(record.signal));
        require(record.temperatures.empty() || record.temperatures.size() == record.signal.size());
        if (record.type == "TL")
            require(!record.temperatures.empty());
        require(!record.heatingRate || std::isfinite(*record.heatingRate));
    }
}

// The readers' messages quote the file's text as printable ASCII; their own
// words add only "°".
inline void checkRefusal(std::string_view message)
{
    require(!message.empty() && message.size() <= 600);
    for (std::size_t k = 0; k < message.size(); ++k) {
        const auto byte = static_cast<unsigned char>(message[k]);
        if (byte == 0xC2 && k + 1 < message.size() && static_cast<unsigned char>(message[k + 1]) == 0xB0) {
            ++k;
            continue;
        }
        require(byte >= 0x20 && byte < 0x7F);
    }
}

template <class Read>
int fuzzOne(Read read, const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        checkRecords(read(bytes));
    } catch (const files::RecordFormatError& e) {
        checkRefusal(e.what());
    } catch (...) {
        require(false);
    }
    return 0;
}

}  // namespace tsc::fuzz

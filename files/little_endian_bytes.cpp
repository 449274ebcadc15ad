// SPDX-License-Identifier: MIT
#include "files/little_endian_bytes.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "files/luminescence_record.h"

namespace tsc::files {

void LittleEndianBytes::fail(std::size_t at, const std::string& what) const
{
    throw RecordFormatError("record " + std::to_string(record_) + ", byte " + std::to_string(fileOffset(at)) + ": " +
                            what);
}

std::string_view LittleEndianBytes::span(std::size_t at, std::size_t count, std::string_view field) const
{
    // Written so that no sum can wrap: at <= size, then count <= size - at.
    if (at > bytes_.size() || count > bytes_.size() - at)
        fail(bytes_.size(), "the bytes end within " + std::string(field) + " (" + std::to_string(count) +
                                " bytes at byte " + std::to_string(fileOffset(at)) + ")");
    return bytes_.substr(at, count);
}

std::uint32_t LittleEndianBytes::unsignedAt(std::size_t at, std::size_t width, std::string_view field) const
{
    const std::string_view raw = span(at, width, field);
    std::uint32_t value = 0;
    for (std::size_t k = width; k-- > 0;)
        value = (value << 8U) | static_cast<unsigned char>(raw[k]);
    return value;
}

std::uint8_t LittleEndianBytes::u8(std::size_t at, std::string_view field) const
{
    return static_cast<std::uint8_t>(unsignedAt(at, 1, field));
}

std::int16_t LittleEndianBytes::i16(std::size_t at, std::string_view field) const
{
    return std::bit_cast<std::int16_t>(static_cast<std::uint16_t>(unsignedAt(at, 2, field)));
}

std::int32_t LittleEndianBytes::i32(std::size_t at, std::string_view field) const
{
    return std::bit_cast<std::int32_t>(unsignedAt(at, 4, field));
}

float LittleEndianBytes::f32(std::size_t at, std::string_view field) const
{
    static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);
    return std::bit_cast<float>(unsignedAt(at, 4, field));
}

}  // namespace tsc::files

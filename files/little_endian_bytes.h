// SPDX-License-Identifier: MIT
#pragma once
// Little-endian numbers read one by one from a window of a file's bytes,
// every read checked against the window's end: a field that the bytes do not
// hold is a RecordFormatError naming the record and the field's offset in the
// file, never a read beyond the buffer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tsc::files {

class LittleEndianBytes {
public:
    // `bytes` start at byte `base` of the file and belong to record `record`
    // (from 1), which the messages name.
    LittleEndianBytes(std::string_view bytes, std::size_t base, std::size_t record)
        : bytes_(bytes), base_(base), record_(record)
    {
    }

    std::size_t size() const { return bytes_.size(); }
    std::size_t fileOffset(std::size_t at) const { return base_ + at; }

    std::uint8_t u8(std::size_t at, std::string_view field) const;
    std::int16_t i16(std::size_t at, std::string_view field) const;
    std::int32_t i32(std::size_t at, std::string_view field) const;
    float f32(std::size_t at, std::string_view field) const;
    // `count` bytes from `at`.
    std::string_view span(std::size_t at, std::size_t count, std::string_view field) const;

    // "record R, byte B: what", for a fault at `at`.
    [[noreturn]] void fail(std::size_t at, const std::string& what) const;

private:
    std::uint32_t unsignedAt(std::size_t at, std::size_t width, std::string_view field) const;

    std::string_view bytes_;
    std::size_t base_;
    std::size_t record_;
};

}  // namespace tsc::files

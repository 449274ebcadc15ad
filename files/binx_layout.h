// SPDX-License-Identifier: MIT
#pragma once
// The header of a Risø BIN/BINX record, field by field, for each version the
// reader knows (03 to 08): where each field lies and what it holds.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tsc::files {

enum class BinxKind {
    Byte,     // unsigned 8 bits
    Int16,    // SmallInt: signed 16 bits
    Int32,    // Longint: signed 32 bits
    Float32,  // Single: IEEE 754 binary32
    Text,     // a short string: a length byte, then up to size - 1 characters
};

// A field's name held in the field itself, not pointed to, so that the
// tables of fields are read-only data with nothing to relocate.
class BinxFieldName {
public:
    constexpr BinxFieldName(const char* name)  // NOLINT(google-explicit-constructor): as a literal
    {
        std::size_t k = 0;
        for (; name[k] != '\0' && k + 1 < sizeof text_; ++k)
            text_[k] = name[k];
        length_ = k;
    }
    constexpr operator std::string_view() const { return {text_, length_}; }  // NOLINT(google-explicit-constructor)
    constexpr bool empty() const { return length_ == 0; }
    friend constexpr bool operator==(const BinxFieldName& name, std::string_view other)
    {
        return std::string_view(name) == other;
    }

private:
    char text_[16]{};  // the longest, IRR_DOSERATEERR and the like, has 15
    std::size_t length_ = 0;
};

struct BinxField {
    BinxFieldName name;  // as the maker's manual names it
    std::size_t offset;  // from the record's first byte
    BinxKind kind;
    std::size_t size;  // bytes, the length byte of a text included
};

struct BinxLayout {
    std::size_t headerSize = 0;  // the bytes before the counts
    std::span<const BinxField> fields;
};

// Every record starts with its version, two bytes (a byte and a zero).
inline constexpr std::size_t kBinxVersionSize = 2;

// The layout of `version`, or none for a version the reader does not know.
std::optional<BinxLayout> binxLayout(int version);

// The field `name` of `layout`; every layout has VERSION, LENGTH, PREVIOUS,
// NPOINTS, LTYPE, LOW, HIGH, RATE, POSITION, RUN, SET and SAMPLE.
const BinxField& binxField(const BinxLayout& layout, std::string_view name);

}  // namespace tsc::files

// SPDX-License-Identifier: MIT
#include "files/binx_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "files/binx_layout.h"
#include "files/little_endian_bytes.h"

namespace tsc::files {
namespace {

constexpr double kZeroCelsius = 273.15;  // K
constexpr std::size_t kCountSize = 4;    // a channel's count: a Longint

// LTYPE and DTYPE by their codes, as the manual names them.
// The names of LTYPE's and DTYPE's codes, in order, as characters in
// read-only data (no pointers to relocate); function-local, so that the
// library keeps no tables at namespace scope.
using CodeName = char[17];

std::span<const CodeName> luminescenceTypes()
{
    static constexpr CodeName kNames[] = {"TL",  "OSL", "IRSL", "M-IR", "M-VIS", "TOL", "TRPOSL",
                                          "RIR", "RBR", "USER", "POSL", "SGOSL", "RL",  "XRF"};
    return kNames;
}

std::span<const CodeName> dataTypes()
{
    static constexpr CodeName kNames[] = {"Natural",          "N+dose",          "Bleach", "Bleach+dose",
                                          "Natural (Bleach)", "N+dose (Bleach)", "Dose",   "Background"};
    return kNames;
}

std::string nameOrCode(std::span<const CodeName> names, long code)
{
    if (code >= 0 && static_cast<std::size_t>(code) < names.size())
        return std::string(names[static_cast<std::size_t>(code)]);
    return std::to_string(code);
}

// Where a record lies and what its header says of its size.
struct RecordFrame {
    std::size_t index = 0;   // from 1
    std::size_t offset = 0;  // of its first byte in the file
    BinxLayout layout;
    std::size_t length = 0;  // LENGTH: the header and the counts
    std::size_t points = 0;  // NPOINTS
};

long integerAt(const LittleEndianBytes& bytes, const BinxField& field)
{
    switch (field.kind) {
    case BinxKind::Byte: return bytes.u8(field.offset, field.name);
    case BinxKind::Int16: return bytes.i16(field.offset, field.name);
    default: return bytes.i32(field.offset, field.name);
    }
}

RecordFrame frameRecord(std::string_view file, std::size_t offset, std::size_t index)
{
    const LittleEndianBytes rest(file.substr(offset), offset, index);
    const int version = static_cast<std::uint16_t>(rest.i16(0, "VERSION"));
    const std::optional<BinxLayout> layout = binxLayout(version);
    if (!layout)
        rest.fail(0, "unknown BIN/BINX version " + std::to_string(version) + " (known: 3 to 8)");
    if (rest.size() < layout->headerSize)
        rest.fail(rest.size(), "the file ends within the header (" + std::to_string(rest.size()) + " of " +
                                   std::to_string(layout->headerSize) + " bytes of version " + std::to_string(version) +
                                   ")");
    const BinxField& lengthField = binxField(*layout, "LENGTH");
    const long length = integerAt(rest, lengthField);
    const std::string lengthText = "LENGTH " + std::to_string(length);
    if (length <= 0)
        rest.fail(lengthField.offset, lengthText + " is not positive");
    if (static_cast<std::size_t>(length) < layout->headerSize)
        rest.fail(lengthField.offset, lengthText + " is smaller than the header of version " + std::to_string(version) +
                                          " (" + std::to_string(layout->headerSize) + " bytes)");
    if (static_cast<std::size_t>(length) > rest.size())
        rest.fail(lengthField.offset,
                  lengthText + " reaches beyond the file's end (" + std::to_string(rest.size()) + " bytes remain)");
    const BinxField& pointsField = binxField(*layout, "NPOINTS");
    const long points = integerAt(rest, pointsField);
    if (points < 0)
        rest.fail(pointsField.offset, "NPOINTS " + std::to_string(points) + " is negative");
    const std::size_t countBytes = static_cast<std::size_t>(length) - layout->headerSize;
    if (static_cast<std::size_t>(points) > countBytes / kCountSize)
        rest.fail(pointsField.offset, "NPOINTS " + std::to_string(points) + " needs " +
                                          std::to_string(static_cast<std::size_t>(points) * kCountSize) +
                                          " bytes of counts, the record holds " + std::to_string(countBytes));
    return {index, offset, *layout, static_cast<std::size_t>(length), static_cast<std::size_t>(points)};
}

// The manual's texts are single bytes of the writer's code page; read as
// Latin-1, so that every text is valid UTF-8, with control characters as '?'
// so that a listing stays one line.
std::string utf8OfLatin1(std::string_view text)
{
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
            utf8 += '?';
        } else if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6U));
            utf8 += static_cast<char>(0x80 | (byte & 0x3FU));
        }
    }
    return utf8;
}

std::string textAt(const LittleEndianBytes& bytes, const BinxField& field)
{
    const std::size_t length = bytes.u8(field.offset, field.name);
    if (length > field.size - 1)
        bytes.fail(field.offset, std::string(field.name) + "'s length " + std::to_string(length) +
                                     " exceeds its field (" + std::to_string(field.size - 1) + " characters)");
    return utf8OfLatin1(bytes.span(field.offset + 1, length, field.name));
}

std::string floatText(float value)
{
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), result.ptr};
}

std::string fieldText(const LittleEndianBytes& bytes, const BinxField& field)
{
    if (field.kind == BinxKind::Text)
        return textAt(bytes, field);
    if (field.kind == BinxKind::Float32)
        return floatText(bytes.f32(field.offset, field.name));
    const long value = integerAt(bytes, field);
    if (field.name == "LTYPE")
        return nameOrCode(luminescenceTypes(), value);
    if (field.name == "DTYPE")
        return nameOrCode(dataTypes(), value);
    return std::to_string(value);
}

// A TL record's channels: NPOINTS equal steps from LOW, the last ending at HIGH.
std::vector<double> channelTemperatures(const LittleEndianBytes& bytes, const BinxLayout& layout, std::size_t points)
{
    const BinxField& lowField = binxField(layout, "LOW");
    const BinxField& highField = binxField(layout, "HIGH");
    const double low = bytes.f32(lowField.offset, lowField.name);
    const double high = bytes.f32(highField.offset, highField.name);
    if (!std::isfinite(low))
        bytes.fail(lowField.offset, "a TL record's LOW is not a number");
    if (!std::isfinite(high))
        bytes.fail(highField.offset, "a TL record's HIGH is not a number");
    std::vector<double> temperatures(points);
    for (std::size_t i = 0; i < points; ++i)
        temperatures[i] = low + (high - low) * static_cast<double>(i + 1) / static_cast<double>(points) + kZeroCelsius;
    return temperatures;
}

std::vector<double> counts(const LittleEndianBytes& bytes, const RecordFrame& frame)
{
    std::vector<double> signal(frame.points);
    const std::size_t first = frame.length - frame.points * kCountSize;
    for (std::size_t i = 0; i < frame.points; ++i)
        signal[i] = bytes.i32(first + i * kCountSize, "the counts");
    return signal;
}

LuminescenceRecord readRecord(std::string_view file, const RecordFrame& frame)
{
    const LittleEndianBytes bytes(file.substr(frame.offset, frame.length), frame.offset, frame.index);
    const BinxLayout& layout = frame.layout;
    LuminescenceRecord record;
    record.index = frame.index;
    for (const BinxField& field : layout.fields)
        record.metadata.emplace_back(field.name, fieldText(bytes, field));
    record.type = nameOrCode(luminescenceTypes(), integerAt(bytes, binxField(layout, "LTYPE")));
    record.position = static_cast<int>(integerAt(bytes, binxField(layout, "POSITION")));
    record.run = static_cast<int>(integerAt(bytes, binxField(layout, "RUN")));
    record.set = static_cast<int>(integerAt(bytes, binxField(layout, "SET")));
    record.sample = textAt(bytes, binxField(layout, "SAMPLE"));
    record.signal = counts(bytes, frame);
    if (record.type == "TL") {
        record.temperatures = channelTemperatures(bytes, layout, frame.points);
        const BinxField& rate = binxField(layout, "RATE");
        record.heatingRate = bytes.f32(rate.offset, rate.name);
    }
    return record;
}

}  // namespace

bool looksLikeBinx(std::string_view bytes)
{
    if (bytes.size() < kBinxVersionSize || bytes[1] != '\0')
        return false;
    const auto low = static_cast<unsigned char>(bytes[0]);
    if (binxLayout(low))
        return true;
    // A version the reader does not know, told by a plausible LENGTH after
    // it (a SmallInt or a Longint, as the versions have it): refused by its
    // number rather than read as a text curve. A text has no zero byte.
    constexpr unsigned kLargestVersion = 99;
    if (low == 0 || low > kLargestVersion || bytes.size() < kBinxVersionSize + 4)
        return false;
    const LittleEndianBytes header(bytes, 0, 1);
    const auto fits = [&](long length) { return length > 0 && static_cast<std::size_t>(length) <= bytes.size(); };
    return fits(header.i16(kBinxVersionSize, "LENGTH")) || fits(header.i32(kBinxVersionSize, "LENGTH"));
}

void visitBinx(std::string_view bytes, const RecordVisitor& visit)
{
    std::size_t offset = 0;
    for (std::size_t index = 1; offset < bytes.size(); ++index) {
        const RecordFrame frame = frameRecord(bytes, offset, index);
        visit(readRecord(bytes, frame));
        offset += frame.length;
    }
}

std::vector<LuminescenceRecord> readBinx(std::string_view bytes)
{
    std::vector<LuminescenceRecord> records;
    visitBinx(bytes, [&](LuminescenceRecord&& record) { records.push_back(std::move(record)); });
    return records;
}

}  // namespace tsc::files

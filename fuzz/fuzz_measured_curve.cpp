// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the reader of measured curves. The first byte
// chooses the columns (bits 0-2 the temperature's, bits 3-5 the current's,
// from kChoices); the remaining bytes are the text. The reader either
// refuses it with a CurveReadError of one line of valid UTF-8, or returns at
// least kFewestPoints points with columns of equal size, finite temperatures
// from 0 K that strictly increase, and finite currents. Any violation aborts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/measured_curve.h"

namespace {

// Numbers within and beyond the columns, names of the seeds' headers, and
// column 0.
constexpr const char* kChoices[] = {"", "1", "2", "3", "T", "I", "T (K)", "0"};

// Messages show a line cut to 60 characters of at most 4 bytes, twice at most.
constexpr std::size_t kLongestMessage = 600;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Well-formed UTF-8 without control characters but the tab.
bool isOneLineOfUtf8(std::string_view text)
{
    std::size_t k = 0;
    while (k < text.size()) {
        const auto lead = static_cast<unsigned char>(text[k]);
        std::size_t length = 1;
        unsigned int low = 0x80;
        unsigned int high = 0xBF;
        if (lead < 0x80) {
            if ((lead < 0x20 && lead != '\t') || lead == 0x7F)
                return false;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : low;
            high = lead == 0xED ? 0x9F : high;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : low;
            high = lead == 0xF4 ? 0x8F : high;
        } else {
            return false;
        }
        if (k + length > text.size())
            return false;
        for (std::size_t c = 1; c < length; ++c) {
            const auto byte = static_cast<unsigned char>(text[k + c]);
            if (byte < (c == 1 ? low : 0x80) || byte > (c == 1 ? high : 0xBF))
                return false;
        }
        k += length;
    }
    return true;
}

void checkCurve(const tsc::analysis::MeasuredCurve& curve)
{
    const std::size_t n = curve.temperatures.size();
    require(n >= tsc::analysis::kFewestPoints);
    require(curve.currents.size() == n);
    require(std::isfinite(curve.temperatures[0]) && curve.temperatures[0] >= 0);
    for (std::size_t k = 0; k < n; ++k) {
        require(std::isfinite(curve.temperatures[k]));
        require(std::isfinite(curve.currents[k]));
        if (k > 0)
            require(curve.temperatures[k] > curve.temperatures[k - 1]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const tsc::analysis::ColumnChoice columns{kChoices[data[0] & 7], kChoices[(data[0] >> 3) & 7]};
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        checkCurve(tsc::analysis::readMeasuredCurve(text, columns));
    } catch (const tsc::analysis::CurveReadError& e) {
        const std::string_view message = e.what();
        require(!message.empty() && message.size() <= kLongestMessage);
        require(isOneLineOfUtf8(message));
    } catch (...) {
        require(false);
    }
    return 0;
}

// SPDX-License-Identifier: MIT
// Feeds arbitrary input to the number texts. The first byte chooses the mode:
//   even: the remaining bytes are a field text for readFieldValue, with the
//         separator "." or "," (bit 1 of the first byte);
//   odd:  the next 8 bytes (zero-padded) are the bits of a double for
//         floatToStr, and the text shown reads back close to that double.
// Any violation aborts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "model/exceptions.h"
#include "model/float_to_str.h"
#include "model/fpu.h"
#include "model/str_to_float.h"

namespace {

const std::string kOverflowMessage = "浮動小数点数のオーバーフロー";

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string notANumber(const std::string& text) { return "'" + text + "' は浮動小数点数ではありません"; }

enum class ReadOutcome { Value, Overflow };

// readFieldValue either returns, or throws ConvertError with the exact
// message, or Overflow; anything else aborts. Rejections are allowed only
// when `mayReject`.
ReadOutcome read(const std::string& text, char separator, bool mayReject, double& value)
{
    try {
        value = tsc::readFieldValue(text, tsc::NumberFormat{separator});
        return ReadOutcome::Value;
    } catch (const tsc::ConvertError& e) {
        require(mayReject && e.message == notANumber(text));
    } catch (const tsc::Overflow& e) {
        require(e.message == kOverflowMessage);
        return ReadOutcome::Overflow;
    } catch (...) {
        require(false);
    }
    return ReadOutcome::Value;
}

void fuzzReading(const std::string& text, char separator)
{
    double value = 0;
    read(text, separator, true, value);
}

// The text shows at most 15 significant digits (14 when the decimal exponent
// was estimated one too high), so it is within 5e-14 of the value relative;
// reading it back adds two roundings of far less than 1e-15. Below the normal
// range the double grid is coarser than that, so one step of the subnormal
// grid (2^-1074) is allowed besides.
bool readsBackClose(double shown, double readBack)
{
    const double allowed = 1e-13 * std::fabs(shown) + std::numeric_limits<double>::denorm_min();
    return std::fabs(readBack - shown) <= allowed;
}

void fuzzShowing(double value)
{
    std::string text;
    try {
        text = tsc::floatToStr(value, tsc::NumberFormat{});
    } catch (...) {
        require(false);
    }
    if (std::isnan(value)) {
        require(text == "NAN");
        return;
    }
    if (std::isinf(value)) {
        require(text == (value > 0 ? "INF" : "-INF"));
        return;
    }

    std::string withComma = tsc::floatToStr(value, tsc::NumberFormat{','});
    for (char& c : withComma)
        if (c == ',')
            c = '.';
    require(withComma == text);

    double readBack = 0;
    if (read(text, '.', false, readBack) == ReadOutcome::Overflow) {
        // Only texts rounded above the largest double, 1.79769313486232E308.
        require(std::fabs(value) > 1.79769313486231e308);
        return;
    }
    require(readsBackClose(value, readBack));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    if (mode & 1) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        fuzzShowing(value);
    } else {
        fuzzReading(std::string(reinterpret_cast<const char*>(data), size), (mode & 2) ? ',' : '.');
    }
    return 0;
}

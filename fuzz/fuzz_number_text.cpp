// Feeds arbitrary input to the number texts. The first byte chooses the mode:
//   even: the remaining bytes are a field text for ReadFieldValue, with the
//         separator "." or "," (bit 1 of the first byte);
//   odd:  the next 8 bytes (zero-padded) are the bits of a double for
//         FloatToStr, and the text shown reads back close to that double.
// Any violation aborts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "decimal_separator.h"
#include "exceptions.h"
#include "float_to_str.h"
#include "fpu.h"
#include "str_to_float.h"

namespace {

const std::string kOverflowMessage = "浮動小数点数のオーバーフロー";

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string NotANumber(const std::string& text)
{
    return "'" + text + "' は浮動小数点数ではありません";
}

enum class ReadOutcome { Value, Overflow };

// ReadFieldValue either returns, or throws EConvertError with the exact
// message, or EOverflow; anything else aborts. Rejections are allowed only
// when `mayReject`.
ReadOutcome Read(const std::string& text, bool mayReject, double& value)
{
    try {
        value = tsc::ReadFieldValue(text);
        return ReadOutcome::Value;
    } catch (const tsc::EConvertError& e) {
        Require(mayReject && e.Message == NotANumber(text));
    } catch (const tsc::EOverflow& e) {
        Require(e.Message == kOverflowMessage);
        return ReadOutcome::Overflow;
    } catch (...) {
        Require(false);
    }
    return ReadOutcome::Value;
}

void FuzzReading(const std::string& text, char separator)
{
    tsc::SetDecimalSeparator(separator);
    double value = 0;
    Read(text, true, value);
    tsc::SetDecimalSeparator('.');
}

// The text shows at most 15 significant digits (14 when the decimal exponent
// was estimated one too high), so it is within 5e-14 of the value relative;
// reading it back adds two roundings of far less than 1e-15. Below the normal
// range the double grid is coarser than that, so one step of the subnormal
// grid (2^-1074) is allowed besides.
bool ReadsBackClose(double shown, double readBack)
{
    const double allowed = 1e-13 * std::fabs(shown) + std::numeric_limits<double>::denorm_min();
    return std::fabs(readBack - shown) <= allowed;
}

void FuzzShowing(double value)
{
    std::string text;
    try {
        text = tsc::FloatToStr(value);
    } catch (...) {
        Require(false);
    }
    if (std::isnan(value)) {
        Require(text == "NAN");
        return;
    }
    if (std::isinf(value)) {
        Require(text == (value > 0 ? "INF" : "-INF"));
        return;
    }

    tsc::SetDecimalSeparator(',');
    std::string withComma = tsc::FloatToStr(value);
    tsc::SetDecimalSeparator('.');
    for (char& c : withComma)
        if (c == ',')
            c = '.';
    Require(withComma == text);

    double readBack = 0;
    if (Read(text, false, readBack) == ReadOutcome::Overflow) {
        // Only texts rounded above the largest double, 1.79769313486232E308.
        Require(std::fabs(value) > 1.79769313486231e308);
        return;
    }
    Require(ReadsBackClose(value, readBack));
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
        FuzzShowing(value);
    } else {
        FuzzReading(std::string(reinterpret_cast<const char*>(data), size), (mode & 2) ? ',' : '.');
    }
    return 0;
}

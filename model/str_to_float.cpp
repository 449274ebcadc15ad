// SPDX-License-Identifier: MIT
#include "model/str_to_float.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/exceptions.h"
#include "model/fpu.h"
#include "model/powers_of_ten.h"

namespace tsc {
namespace {

// Stops the exponent before it can leave the table range: the digit that
// makes it this large is the last one read.
constexpr int kExponentLimit = 500;

// The parts of an accepted number text.
struct NumberText {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;  // at most 4999 in absolute value
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, sign, mantissa (digits, separator, digits: at least one of them),
// optional exponent, blanks, end. Anything else is not a number.
std::optional<NumberText> parseNumberText(std::string_view text, char separator)
{
    std::size_t pos = 0;
    const auto nextIs = [&](char c) { return pos < text.size() && text[pos] == c; };
    const auto nextIsDigit = [&] { return pos < text.size() && isDigit(text[pos]); };
    const auto skipBlanks = [&] {
        while (nextIs(' '))
            ++pos;
    };
    const auto readSign = [&] {
        const bool negative = nextIs('-');
        if (negative || nextIs('+'))
            ++pos;
        return negative;
    };
    const auto readDigitRun = [&] {
        const std::size_t start = pos;
        while (nextIsDigit())
            ++pos;
        return text.substr(start, pos - start);
    };

    NumberText number;
    skipBlanks();
    number.negative = readSign();
    const std::size_t mantissaStart = pos;
    number.integerDigits = readDigitRun();
    if (nextIs(separator)) {
        ++pos;
        number.fractionDigits = readDigitRun();
    }
    if (pos == mantissaStart)
        return std::nullopt;
    if (nextIs('E') || nextIs('e')) {
        ++pos;
        const bool negative = readSign();
        int n = 0;
        while (n < kExponentLimit && nextIsDigit())
            n = n * 10 + (text[pos++] - '0');
        number.exponent = negative ? -n : n;
    }
    skipBlanks();
    if (pos != text.size())
        return std::nullopt;
    return number;
}

// accumulator ← accumulator × 10 + digit, each operation rounded. Pinned so
// that no step can be dropped or moved past the overflow test.
long double accumulateDigits(long double accumulator, std::string_view digits)
{
    for (const char digit : digits) {
        accumulator = fpu::pin(accumulator * 10.0L);
        accumulator = fpu::pin(accumulator + static_cast<long double>(digit - '0'));
    }
    return accumulator;
}

// The value of a parsed text, or nothing when the extended range overflowed
// on the way. Expects the flags cleared and the rounding environment set.
std::optional<long double> evaluate(const NumberText& number)
{
    long double accumulator = fpu::pin(0.0L);
    accumulator = accumulateDigits(accumulator, number.integerDigits);
    accumulator = accumulateDigits(accumulator, number.fractionDigits);
    // 64 bits: the fraction run can be longer than any 32-bit count.
    const std::int64_t scale = std::int64_t{number.exponent} - static_cast<std::int64_t>(number.fractionDigits.size());
    long double result = scaleByPowerOfTen(accumulator, scale);
    if (number.negative)
        result = -result;
    result = fpu::pin(result);
    if (fpu::statusWord() & fpu::kOverflow)
        return std::nullopt;
    return result;
}

std::string notANumberMessage(const std::string& text) { return "'" + text + "' は浮動小数点数ではありません"; }

}  // namespace

long double strToFloat(const std::string& text, const NumberFormat& format)
{
    std::optional<long double> value;
    {
        // Extended precision, rounding to nearest, faults masked and flags
        // cleared; the caller's control word comes back, flags cleared, either way.
        const fpu::Scope environment;
        if (const std::optional<NumberText> number = parseNumberText(text, format.decimalSeparator))
            value = evaluate(*number);
    }
    if (!value)
        throw ConvertError(notANumberMessage(text));
    return *value;
}

double readFieldValue(const std::string& text, const NumberFormat& format)
{
    return fpu::toDouble(strToFloat(text, format));
}

}  // namespace tsc

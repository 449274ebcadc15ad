#include "str_to_float.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "decimal_separator.h"
#include "exceptions.h"
#include "fpu.h"
#include "powers_of_ten.h"

namespace tsc {
namespace {

// Stops the exponent before it can leave the table range: the digit that
// makes it this large is the last one read.
constexpr int kExponentLimit = 500;

// The parts of an accepted number text.
struct TNumberText {
    bool Negative = false;
    std::string_view IntegerDigits;
    std::string_view FractionDigits;
    int Exponent = 0;  // at most 4999 in absolute value
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, sign, mantissa (digits, separator, digits: at least one of them),
// optional exponent, blanks, end. Anything else is not a number.
std::optional<TNumberText> ParseNumberText(std::string_view text, char separator)
{
    std::size_t pos = 0;
    const auto nextIs = [&](char c) { return pos < text.size() && text[pos] == c; };
    const auto nextIsDigit = [&] { return pos < text.size() && IsDigit(text[pos]); };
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

    TNumberText number;
    skipBlanks();
    number.Negative = readSign();
    const std::size_t mantissaStart = pos;
    number.IntegerDigits = readDigitRun();
    if (nextIs(separator)) {
        ++pos;
        number.FractionDigits = readDigitRun();
    }
    if (pos == mantissaStart)
        return std::nullopt;
    if (nextIs('E') || nextIs('e')) {
        ++pos;
        const bool negative = readSign();
        int n = 0;
        while (n < kExponentLimit && nextIsDigit())
            n = n * 10 + (text[pos++] - '0');
        number.Exponent = negative ? -n : n;
    }
    skipBlanks();
    if (pos != text.size())
        return std::nullopt;
    return number;
}

// accumulator ← accumulator × 10 + digit, each operation rounded. Pinned so
// that no step can be dropped or moved past the overflow test.
long double AccumulateDigits(long double accumulator, std::string_view digits)
{
    for (const char digit : digits) {
        accumulator = fpu::Pin(accumulator * 10.0L);
        accumulator = fpu::Pin(accumulator + static_cast<long double>(digit - '0'));
    }
    return accumulator;
}

// The value of a parsed text, or nothing when the extended range overflowed
// on the way. Expects the flags cleared and the rounding environment set.
std::optional<long double> Evaluate(const TNumberText& number)
{
    long double accumulator = fpu::Pin(0.0L);
    accumulator = AccumulateDigits(accumulator, number.IntegerDigits);
    accumulator = AccumulateDigits(accumulator, number.FractionDigits);
    // 64 bits: the fraction run can be longer than any 32-bit count.
    const std::int64_t scale =
        std::int64_t{number.Exponent} - static_cast<std::int64_t>(number.FractionDigits.size());
    long double result = ScaleByPowerOfTen(accumulator, scale);
    if (number.Negative)
        result = -result;
    result = fpu::Pin(result);
    if (fpu::StatusWord() & fpu::kOverflow)
        return std::nullopt;
    return result;
}

std::string NotANumberMessage(const std::string& text)
{
    return "'" + text + "' は浮動小数点数ではありません";
}

}  // namespace

long double StrToFloat(const std::string& text)
{
    std::optional<long double> value;
    {
        // Extended precision, rounding to nearest, faults masked and flags
        // cleared; the caller's control word comes back, flags cleared, either way.
        const fpu::Scope environment;
        if (const std::optional<TNumberText> number = ParseNumberText(text, DecimalSeparator()))
            value = Evaluate(*number);
    }
    if (!value)
        throw EConvertError(NotANumberMessage(text));
    return *value;
}

double ReadFieldValue(const std::string& text)
{
    return fpu::ToDouble(StrToFloat(text));
}

}  // namespace tsc

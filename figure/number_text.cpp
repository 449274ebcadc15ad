// SPDX-License-Identifier: MIT
#include "figure/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "figure/tick_label.h"

namespace tsc::figure {
namespace {

constexpr std::string_view kMinus = "\u2212";
constexpr int kLowestPlainExponent = -2;  // 0.01
constexpr int kHighestPlainExponent = 3;  // 9999

// Digits after the point that are zeros say nothing once rounded.
std::string withoutTrailingZeros(std::string text)
{
    if (text.find('.') == std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// "2.5e+12" as written by to_chars: the mantissa's digits and the exponent.
struct Scientific {
    std::string mantissa;
    int exponent = 0;
    double rounded = 0;  // the number as written
};

Scientific scientific(double magnitude, int significantDigits)
{
    std::array<char, 64> text{};
    char* const first = text.data();
    char* const last = first + text.size();
    const std::to_chars_result written =
        significantDigits > 0
            ? std::to_chars(first, last, magnitude, std::chars_format::scientific, significantDigits - 1)
            : std::to_chars(first, last, magnitude, std::chars_format::scientific);
    const std::string whole(first, written.ptr);
    const std::size_t e = whole.find('e');
    Scientific result{withoutTrailingZeros(whole.substr(0, e)), 0, magnitude};
    std::from_chars(whole.data(), whole.data() + whole.size(), result.rounded);
    std::from_chars(whole.data() + e + 1 + (whole[e + 1] == '+' ? 1 : 0), whole.data() + whole.size(), result.exponent);
    return result;
}

std::string decimal(double magnitude, int significantDigits, int exponent)
{
    std::array<char, 64> text{};
    char* const first = text.data();
    char* const last = first + text.size();
    const int decimals = std::max(0, significantDigits - 1 - exponent);
    const std::to_chars_result written = significantDigits > 0
                                             ? std::to_chars(first, last, magnitude, std::chars_format::fixed, decimals)
                                             : std::to_chars(first, last, magnitude, std::chars_format::fixed);
    return withoutTrailingZeros(std::string(first, written.ptr));
}

}  // namespace

std::string numberText(double value, int significantDigits)
{
    if (std::isnan(value))
        return "NaN";
    const std::string sign = std::signbit(value) && value != 0 ? std::string(kMinus) : std::string();
    if (std::isinf(value))
        return sign + "\u221e";
    if (value == 0)
        return "0";
    const double magnitude = std::abs(value);
    // The exponent after rounding: 9999.7 to four digits is 1×10⁴.
    const Scientific parts = scientific(magnitude, significantDigits);
    if (parts.exponent >= kLowestPlainExponent && parts.exponent <= kHighestPlainExponent)
        return sign + decimal(parts.rounded, significantDigits, parts.exponent);
    return sign + parts.mantissa + "\u00d710" + superscript(parts.exponent);
}

std::string quantityText(double value, const std::string& unit, int significantDigits)
{
    const std::string number = numberText(value, significantDigits);
    return unit.empty() ? number : number + " " + unit;
}

}  // namespace tsc::figure

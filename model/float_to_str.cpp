// SPDX-License-Identifier: MIT
#include "model/float_to_str.h"

#include <cmath>
#include <cstring>

#include "model/fpu.h"
#include "model/powers_of_ten.h"

namespace tsc {
namespace {

constexpr int kPrecision = 15;
constexpr int kScaledDigits = 18;
constexpr std::uint64_t kScaledLimit = 1'000'000'000'000'000'000;  // 10^18
constexpr int kExtendedBias = 16383;
constexpr std::uint16_t kSpecialExponentField = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

struct ExtendedFields {
    bool sign;
    std::uint16_t biasedExponent;
    std::uint64_t significand;  // explicit integer bit included
};

ExtendedFields fieldsOf(long double value)
{
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    ExtendedFields fields;
    std::memcpy(&fields.significand, bytes, 8);
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, bytes + 8, 2);
    fields.sign = signAndExponent >> 15;
    fields.biasedExponent = signAndExponent & 0x7FFF;
    return fields;
}

// floor(e2 × log10 2) + 1 with log10 2 taken slightly low (19728 / 2^16), so
// that negative products round toward minus infinity; this can come out one
// too high for some magnitudes below 1, which nothing corrects.
int estimateDecimalExponent(int binaryExponent) { return ((binaryExponent * 19728) >> 16) + 1; }

// |value| scaled to 18 digits; may be 17 digits when the estimate was one too high.
std::uint64_t eighteenDigitInteger(long double magnitude, int& exponent)
{
    magnitude = fpu::pin(magnitude);  // keeps the arithmetic inside the caller's environment scope
    long double y = std::rint(scaleByPowerOfTen(magnitude, kScaledDigits - exponent));
    if (y >= static_cast<long double>(kScaledLimit)) {
        y = y / 10.0L;
        ++exponent;
    }
    y = fpu::pin(std::rint(y));
    return static_cast<std::uint64_t>(y);
}

// Rounds the 18 digits to 15 on the 16th digit alone, carrying leftwards;
// a carry out of the first digit gives "1" one decade up.
std::string roundToPrecision(std::uint64_t scaled, int& exponent)
{
    std::string digits(kScaledDigits, '0');
    for (std::size_t i = kScaledDigits; i-- > 0; scaled /= 10)
        digits[i] = static_cast<char>('0' + scaled % 10);
    const bool roundUp = digits[kPrecision] >= '5';
    digits.resize(kPrecision);
    if (roundUp) {
        // Drop the nines the carry passes through, then raise the digit it stops at.
        while (!digits.empty() && digits.back() == '9')
            digits.pop_back();
        if (digits.empty()) {
            ++exponent;
            return "1";
        }
        ++digits.back();
    } else {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    }
    return digits;
}

std::string layOut(const DecimalForm& form, char separator)
{
    std::string text = form.negative ? "-" : "";
    if (form.exponent == kInfinityExponent)
        return text + "INF";
    if (form.exponent == kNanExponent)
        return text + "NAN";
    const std::string& digits = form.digits;
    const int exponent = form.exponent;
    if (exponent > kPrecision || exponent < -3) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) {
            text += separator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent - 1);
    } else if (exponent >= 1) {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent);
        text += digits.substr(0, integerDigits);
        if (digits.size() < integerDigits) {
            text.append(integerDigits - digits.size(), '0');
        } else if (digits.size() > integerDigits) {
            text += separator;
            text += digits.substr(integerDigits);
        }
    } else {
        text += '0';
        if (!digits.empty()) {
            text += separator;
            text.append(static_cast<std::size_t>(-exponent), '0');
            text += digits;
        }
    }
    return text;
}

}  // namespace

DecimalForm toDecimalForm(long double value)
{
    const ExtendedFields fields = fieldsOf(value);
    DecimalForm form;
    if (fields.biasedExponent == kSpecialExponentField) {
        if (fields.significand == kIntegerBit) {
            form.exponent = kInfinityExponent;
            form.negative = fields.sign;
        } else {
            form.exponent = kNanExponent;
        }
        return form;
    }
    if (fields.biasedExponent == 0)  // zero, or too small for any digit
        return form;
    if (!(fields.significand & kIntegerBit)) {
        // An unnormal: the processor refuses it as an operand, like a NaN.
        form.exponent = kNanExponent;
        return form;
    }

    int exponent = estimateDecimalExponent(fields.biasedExponent - kExtendedBias);
    std::uint64_t scaled;
    {
        const fpu::Scope environment;
        scaled = eighteenDigitInteger(std::fabs(value), exponent);
    }
    form.digits = roundToPrecision(scaled, exponent);
    form.exponent = static_cast<std::int16_t>(exponent);
    form.negative = fields.sign;
    return form;
}

std::string floatToStr(long double value, const NumberFormat& format)
{
    return layOut(toDecimalForm(value), format.decimalSeparator);
}

}  // namespace tsc

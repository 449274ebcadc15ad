// SPDX-License-Identifier: MIT
#pragma once
// How numbers are written for the user: the separators of one user's
// regional setting, handed to every conversion and to the chart.

namespace tsc {

struct NumberFormat {
    char decimalSeparator = '.';    // between integer and fraction digits, read and shown
    char thousandsSeparator = ',';  // groups the integer digits of the chart's labels
};

// Where no usable grouping symbol is known: ",", or "." when "," already
// separates the decimals, so that a number never reads two ways.
constexpr char fallbackThousandsSeparator(char decimalSeparator) { return decimalSeparator == ',' ? '.' : ','; }

// A decimal separator must not read as part of a number or of the row: no
// digit, letter (the exponent's E), sign, blank or control character. What
// is left is ASCII punctuation but + and -, whatever the locale.
constexpr bool isUsableDecimalSeparator(char separator)
{
    const auto c = static_cast<unsigned char>(separator);
    const bool visible = c > ' ' && c < 0x7f;
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return visible && !alphanumeric && c != '+' && c != '-';
}

// The format whose decimal separator is `decimalSeparator`, thousands grouped
// by the fallback.
constexpr NumberFormat numberFormatWithDecimal(char decimalSeparator)
{
    return NumberFormat{decimalSeparator, fallbackThousandsSeparator(decimalSeparator)};
}

}  // namespace tsc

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
constexpr char fallbackThousandsSeparator(char decimalSeparator)
{
    return decimalSeparator == ',' ? '.' : ',';
}

// The format whose decimal separator is `decimalSeparator`, thousands grouped
// by the fallback.
constexpr NumberFormat numberFormatWithDecimal(char decimalSeparator)
{
    return NumberFormat{decimalSeparator, fallbackThousandsSeparator(decimalSeparator)};
}

}  // namespace tsc

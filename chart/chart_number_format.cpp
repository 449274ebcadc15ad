// SPDX-License-Identifier: MIT
#include "chart/chart_number_format.h"

#include <charconv>
#include <cmath>

namespace tsc {

std::string formatChartNumber(double value, const NumberFormat& format)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // Correctly rounded to three decimals from the exact binary value.
    char buffer[400];
    // The largest double has 309 integer digits, so with the point and three decimals it fills 313
    // characters and fits the buffer. The sign is left out here and decided after rounding.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 3);
    std::string digits(buffer, error == std::errc() ? end : buffer);
    const std::size_t point = digits.find('.');
    std::string integer = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    std::string text;
    // Tested on the rounded digits: -0.0004 became "0.000", lost its zeros and gets no sign, while
    // -0.001 keeps one.
    if (value < 0 && !(integer == "0" && fraction.empty()))
        text += '-';
    // For 1234567 the leading group has 1 digit, so separators go in before k = 1 and k = 4.
    const std::size_t firstGroup = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
    for (std::size_t k = 0; k < integer.size(); ++k) {
        if (k >= firstGroup && (k - firstGroup) % 3 == 0)
            text += format.thousandsSeparator;
        text += integer[k];
    }
    if (!fraction.empty()) {
        text += format.decimalSeparator;
        text += fraction;
    }
    return text;
}

}  // namespace tsc

// SPDX-License-Identifier: MIT
#include "files/record_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace tsc::files {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The k-th number (from 1) of `what`, a "value" or a "time".
double readNumber(std::string_view token, std::size_t k, const XmlPlace& place, std::string_view what,
                  std::string_view kind = "value")
{
    // XML's numbers may carry a '+', which from_chars does not take.
    std::string_view digits = token;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        refuseAt(place, std::string(what) + "'s " + std::string(kind) + " " + std::to_string(k) + " \"" +
                            quotedForMessage(token) + "\" is not a finite number");
    return value;
}

}  // namespace

std::vector<double> readNumberList(std::string_view text, const XmlPlace& place, std::string_view what)
{
    std::vector<double> numbers;
    std::size_t k = 0;
    while (k < text.size()) {
        if (isSpace(text[k])) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < text.size() && !isSpace(text[end]))
            ++end;
        numbers.push_back(readNumber(text.substr(k, end - k), numbers.size() + 1, place, what));
        k = end;
    }
    return numbers;
}

TimedValues readPairList(std::string_view text, const XmlPlace& place, std::string_view what)
{
    TimedValues pairs;
    if (trimmed(text).empty())
        return pairs;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view pair = trimmed(text.substr(start, end - start));
        const bool last = end == text.size();
        if (pair.empty() && last && !pairs.times.empty())
            break;
        const std::size_t comma = pair.find(',');
        if (comma == std::string_view::npos || pair.find(',', comma + 1) != std::string_view::npos)
            refuseAt(place, std::string(what) + "'s pair " + std::to_string(pairs.times.size() + 1) + " \"" +
                                quotedForMessage(pair) + "\" is not one time and one value separated by ','");
        const std::size_t n = pairs.times.size() + 1;
        pairs.times.push_back(readNumber(trimmed(pair.substr(0, comma)), n, place, what, "time"));
        pairs.values.push_back(readNumber(trimmed(pair.substr(comma + 1)), n, place, what));
        start = end + 1;
    }
    return pairs;
}

}  // namespace tsc::files

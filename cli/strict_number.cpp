// SPDX-License-Identifier: MIT
#include "cli/strict_number.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tsc::cli {

std::optional<double> readStrictNumber(const std::string& text)
{
    // strtod skips leading blanks by itself, so they have to be refused beforehand.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    // The program never sets a locale, so strtod reads the C locale's ".".
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer catches trailing text, ERANGE an overflow such as "1e999", and isfinite the
    // words "inf" and "nan", which strtod reads whole.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Leaves out the range and finiteness checks, so "1e999" passes here though readStrictNumber gives
// nothing for it.
bool looksLikeNumber(const std::string& text)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

std::string shortestText(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // The text has no terminating zero, so the string is built from both ends.
    return std::string(text, result.ptr);
}

}  // namespace tsc::cli

// SPDX-License-Identifier: MIT
#include "kinetics/heating_text.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace tsc::kinetics {
namespace {

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

[[noreturn]] void refuse(std::size_t index, std::string_view part, const std::string& what)
{
    throw std::invalid_argument("heating segment " + std::to_string(index + 1) + " '" + std::string(part) +
                                "': " + what);
}

double number(std::string_view text, std::size_t index, std::string_view part)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        refuse(index, part, "'" + std::string(text) + "' is not a number");
    return value;
}

}  // namespace

PiecewiseHeating parseHeatingText(std::string_view text)
{
    std::vector<HeatingSegment> segments;
    const std::vector<std::string_view> parts = split(text, ',');
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::vector<std::string_view> fields = split(parts[i], ':');
        if (fields.size() == 2 && fields[0] == "hold") {
            if (segments.empty())
                refuse(i, parts[i], "a hold needs a ramp before it to give its temperature");
            segments.push_back(HeatingSegment::hold(segments.back().end, number(fields[1], i, parts[i])));
        } else if (fields.size() == 3) {
            const double rate = number(fields[1], i, parts[i]);
            if (rate == 0)
                refuse(i, parts[i], "a ramp's rate must not be 0; a hold is hold:SECONDS");
            segments.push_back(
                HeatingSegment::ramp(number(fields[0], i, parts[i]), rate, number(fields[2], i, parts[i])));
        } else {
            refuse(i, parts[i], "a segment is START:RATE:END (K, K/s, K) or hold:SECONDS");
        }
    }
    return PiecewiseHeating(std::move(segments));
}

}  // namespace tsc::kinetics

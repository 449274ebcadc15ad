// SPDX-License-Identifier: MIT
#include "figure/tick_label.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tsc::figure {
namespace {

struct Prefix {
    int power;
    std::string_view symbol;
};

constexpr std::array kPrefixes{
    Prefix{-15, "f"}, Prefix{-12, "p"}, Prefix{-9, "n"}, Prefix{-6, "\u00b5"}, Prefix{-3, "m"},
    Prefix{0, ""},    Prefix{3, "k"},   Prefix{6, "M"},  Prefix{9, "G"},       Prefix{12, "T"},
};

constexpr std::string_view kMinus = "\u2212";
constexpr int kMaxDecimals = 15;

// Below this fraction of the step a value is a rounding error away from zero.
constexpr double kZeroFraction = 1e-6;

Prefix prefixFor(double step)
{
    for (auto it = kPrefixes.rbegin(); it != kPrefixes.rend(); ++it) {
        // The slack keeps 1e-10 in "n" although 1e-10 / 1e-9 rounds below 0.1.
        if (step / std::pow(10.0, it->power) >= 0.1 * (1 - 1e-9))
            return *it;
    }
    return kPrefixes.front();
}

int decimalsFor(double scaledStep)
{
    for (int decimals = 0; decimals < kMaxDecimals; ++decimals) {
        const double shifted = scaledStep * std::pow(10.0, decimals);
        if (std::abs(shifted - std::round(shifted)) <= 1e-9 * shifted)
            return decimals;
    }
    return kMaxDecimals;
}

std::string fixed(double magnitude, int decimals)
{
    std::array<char, 400> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return "?";
    return std::string(text.data(), end);
}

}  // namespace

std::string tickLabel(double value, double step, const std::string& unit)
{
    if (!std::isfinite(value))
        return "?";
    step = std::abs(step);
    if (!std::isfinite(step) || step == 0)
        step = value == 0 ? 1.0 : std::abs(value);
    const std::string suffix = unit.empty() ? std::string() : " " + unit;
    if (std::abs(value) < step * kZeroFraction)
        return "0" + suffix;

    const Prefix prefix = unit.empty() ? Prefix{0, ""} : prefixFor(step);
    const double scale = std::pow(10.0, prefix.power);
    const std::string number = fixed(std::abs(value) / scale, decimalsFor(step / scale));
    std::string label = value < 0 ? std::string(kMinus) : std::string();
    label += number;
    if (!unit.empty())
        label += " " + std::string(prefix.symbol) + unit;
    return label;
}

}  // namespace tsc::figure

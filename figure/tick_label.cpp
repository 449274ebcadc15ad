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

constexpr int kSmallestPower = -15;  // f
constexpr int kLargestPower = 12;    // T

std::string_view prefixSymbol(int power)
{
    switch (power) {
    case -15: return "f";
    case -12: return "p";
    case -9: return "n";
    case -6: return "\u00b5";
    case -3: return "m";
    case 3: return "k";
    case 6: return "M";
    case 9: return "G";
    case 12: return "T";
    default: return "";
    }
}

constexpr std::string_view kMinus = "\u2212";
constexpr int kMaxDecimals = 15;

// Below this fraction of the step a value is a rounding error away from zero.
constexpr double kZeroFraction = 1e-6;

Prefix prefixFor(double step)
{
    for (int power = kLargestPower; power > kSmallestPower; power -= 3) {
        // The slack keeps 1e-10 in "n" although 1e-10 / 1e-9 rounds below 0.1.
        if (step / std::pow(10.0, power) >= 0.1 * (1 - 1e-9))
            return {power, prefixSymbol(power)};
    }
    return {kSmallestPower, prefixSymbol(kSmallestPower)};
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

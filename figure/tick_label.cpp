// SPDX-License-Identifier: MIT
#include "figure/tick_label.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace tsc::figure {
namespace {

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

// The slack keeps 1e-10 in "n" although 1e-10 / 1e-9 rounds below 0.1.
constexpr double kReadsAtLeast = 1 - 1e-9;

// Plain numbers without a unit, and prefixed ones, while the step lies in
// these ranges; beyond them, a power of ten.
constexpr double kPlainSmallestStep = 1e-4;
constexpr double kPlainLargestStep = 1e6;  // excluded
constexpr double kPrefixSmallestStep = 0.1e-15;
constexpr double kPrefixLargestStep = 100e12;  // excluded

// 10^power in extended precision: its range holds every double's power of
// ten, subnormals included, as normal numbers.
long double powerOfTen(int power) { return std::pow(10.0L, power); }

// The prefix's power of ten.
int prefixFor(double step)
{
    for (int power = kLargestPower; power > kSmallestPower; power -= 3) {
        if (step / std::pow(10.0, power) >= 0.1 * kReadsAtLeast)
            return power;
    }
    return kSmallestPower;
}

// The power of ten in which the step reads at least 1 and below 10.
int exponentFor(double step)
{
    // log10 may round across a whole number either way.
    int power = static_cast<int>(std::floor(std::log10(step)));
    if (step / powerOfTen(power + 1) >= kReadsAtLeast)
        ++power;
    else if (step / powerOfTen(power) < kReadsAtLeast)
        --power;
    return power;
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

// A digit raised: by a switch rather than a table of pointers, which
// would need relocations in writable memory.
const char* superscriptDigit(char digit)
{
    switch (digit) {
    case '1': return "\u00b9";
    case '2': return "\u00b2";
    case '3': return "\u00b3";
    case '4': return "\u2074";
    case '5': return "\u2075";
    case '6': return "\u2076";
    case '7': return "\u2077";
    case '8': return "\u2078";
    case '9': return "\u2079";
    default: return "\u2070";
    }
}

}  // namespace

// "⁻³¹⁰": the digits and minus sign raised.
std::string superscript(int power)
{
    std::string text = power < 0 ? "\u207b" : "";
    for (const char digit : std::to_string(std::abs(power)))
        text += superscriptDigit(digit);
    return text;
}

AxisReading axisReading(double step, bool prefixed)
{
    step = std::abs(step);
    if (!std::isfinite(step) || step == 0)
        step = 1.0;
    AxisReading reading;
    reading.step = step;
    const bool plain = prefixed ? step >= kPrefixSmallestStep * kReadsAtLeast && step < kPrefixLargestStep
                                : step >= kPlainSmallestStep * kReadsAtLeast && step < kPlainLargestStep;
    if (plain) {
        reading.power = prefixed ? prefixFor(step) : 0;
        reading.prefixed = prefixed;
        reading.decimals = decimalsFor(step / std::pow(10.0, reading.power));
        return reading;
    }
    reading.power = exponentFor(step);
    reading.decimals = decimalsFor(static_cast<double>(step / powerOfTen(reading.power)));
    return reading;
}

std::string tickNumber(double value, const AxisReading& reading)
{
    if (!std::isfinite(value))
        return "?";
    if (std::abs(value) < reading.step * kZeroFraction)
        return "0";
    const std::string sign = value < 0 ? std::string(kMinus) : std::string();
    if (reading.prefixed || reading.power == 0)
        return sign + fixed(std::abs(value) / std::pow(10.0, reading.power), reading.decimals);
    // In extended precision, which holds every double's power of ten.
    const long double scale = powerOfTen(reading.power);
    return sign + fixed(static_cast<double>(std::abs(static_cast<long double>(value)) / scale), reading.decimals);
}

std::string axisTitle(const std::string& quantity, const std::string& unit, const AxisReading& reading)
{
    std::string scale;
    if (reading.prefixed)
        scale = std::string(prefixSymbol(reading.power)) + unit;
    else if (reading.power != 0)
        scale = "10" + superscript(reading.power) + (unit.empty() ? "" : " " + unit);
    else
        scale = unit;
    if (scale.empty())
        return quantity;
    if (unit.empty())
        scale = "\u00d7" + scale;
    return quantity + " (" + scale + ")";
}

}  // namespace tsc::figure

// SPDX-License-Identifier: MIT
#pragma once
// The unit a measured curve's temperatures are written in: kelvin, or
// degrees Celsius, which are converted exactly as t + 273.15 (in double).
//
// A header may state the unit in the temperature column's name. Its unit
// part is the text inside the name's closing parentheses ("T (°C)"), else
// the text after its last "_" ("T_C", "temperature_K"), else the whole name
// ("°C", "K"), blanks at either end left out. That part means °C when it is
// "°C", "℃", "C" or "degC" (the last in any case: "DEGC"), kelvin when it is
// "K"; "C" alone as the whole name means nothing. Unit symbols keep their
// case, as "k" and "c" are no units of temperature. Any other name states no
// unit.

#include <optional>
#include <string>
#include <string_view>

namespace tsc::analysis {

enum class TemperatureUnit { kelvin, celsius };

// 0 °C in kelvin.
inline constexpr double kCelsiusZero = 273.15;

inline double toKelvin(double temperature, TemperatureUnit unit)
{
    return unit == TemperatureUnit::celsius ? temperature + kCelsiusZero : temperature;
}

// "K" or "°C", as messages write a temperature of the file.
std::string_view unitSymbol(TemperatureUnit unit);

// The unit a header's name of the temperature column states, if any.
std::optional<TemperatureUnit> unitOfHeaderName(std::string_view name);

// The unit the caller gives the temperatures in, and the advice after the
// refusal of temperatures below 0 K when they were taken as kelvin without
// any header saying so ("for °C give --celsius").
struct TemperatureScale {
    TemperatureUnit unit = TemperatureUnit::kelvin;
    std::string celsiusAdvice;
};

}  // namespace tsc::analysis

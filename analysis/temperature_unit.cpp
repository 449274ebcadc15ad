// SPDX-License-Identifier: MIT
#include "analysis/temperature_unit.h"

#include <algorithm>
#include <cctype>

#include "analysis/table_text.h"

namespace tsc::analysis {
namespace {

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<TemperatureUnit> unitOfSymbol(std::string_view symbol, bool wholeName)
{
    if (symbol == "K")
        return TemperatureUnit::kelvin;
    if (symbol == "\xC2\xB0"
                  "C" ||
        symbol == "\xE2\x84\x83" || equalsIgnoringAsciiCase(symbol, "degC") || (symbol == "C" && !wholeName))
        return TemperatureUnit::celsius;
    return std::nullopt;
}

}  // namespace

std::string_view unitSymbol(TemperatureUnit unit)
{
    return unit == TemperatureUnit::celsius ? "\xC2\xB0"
                                              "C"
                                            : "K";
}

std::optional<TemperatureUnit> unitOfHeaderName(std::string_view name)
{
    name = trimBlanks(name);
    const std::size_t open = name.rfind('(');
    if (!name.empty() && name.back() == ')' && open != std::string_view::npos)
        return unitOfSymbol(trimBlanks(name.substr(open + 1, name.size() - open - 2)), false);
    const std::size_t underscore = name.rfind('_');
    if (underscore != std::string_view::npos)
        return unitOfSymbol(trimBlanks(name.substr(underscore + 1)), false);
    return unitOfSymbol(name, true);
}

}  // namespace tsc::analysis

// SPDX-License-Identifier: MIT
// Temperatures in °C: the units a header's name states, the conversion by
// exactly + 273.15, and the faults a unit in the header brings.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "analysis/measured_curve.h"
#include "analysis/temperature_unit.h"

namespace tsc::analysis {
namespace {

constexpr TemperatureUnit kK = TemperatureUnit::kelvin;
constexpr TemperatureUnit kC = TemperatureUnit::celsius;

struct HeaderNameCase {
    const char* name;
    std::optional<TemperatureUnit> unit;
};

void PrintTo(const HeaderNameCase& c, std::ostream* out) { *out << c.name; }

class HeaderNames : public testing::TestWithParam<HeaderNameCase> {};

TEST_P(HeaderNames, StateTheirUnit) { EXPECT_EQ(unitOfHeaderName(GetParam().name), GetParam().unit); }

INSTANTIATE_TEST_SUITE_P(TemperatureUnit, HeaderNames,
                         testing::Values(HeaderNameCase{"T_C", kC}, HeaderNameCase{"temperature_C", kC},
                                         HeaderNameCase{"T (°C)", kC}, HeaderNameCase{"T(°C)", kC},
                                         HeaderNameCase{"T ( degC )", kC}, HeaderNameCase{"°C", kC},
                                         HeaderNameCase{"℃", kC}, HeaderNameCase{"degC", kC},
                                         HeaderNameCase{"T_DEGC", kC}, HeaderNameCase{"T (C)", kC},
                                         HeaderNameCase{"T_K", kK}, HeaderNameCase{"temperature_K", kK},
                                         HeaderNameCase{"T (K)", kK}, HeaderNameCase{"K", kK},
                                         HeaderNameCase{"C", std::nullopt}, HeaderNameCase{"T", std::nullopt},
                                         HeaderNameCase{"T_c", std::nullopt}, HeaderNameCase{"T_k", std::nullopt},
                                         HeaderNameCase{"Kelvin", std::nullopt}, HeaderNameCase{"T (mK)", std::nullopt},
                                         HeaderNameCase{"T_C_raw", std::nullopt}, HeaderNameCase{"", std::nullopt}));

// Twelve points "t 1e-12" from `first` in steps of 0.25, which every text
// reads exactly.
std::string points(double first)
{
    std::string text;
    for (int k = 0; k < 12; ++k)
        text += std::to_string(first + 0.25 * k) + " 1e-12\n";
    return text;
}

struct ReadingCase {
    const char* name;
    std::string header;
    TemperatureUnit asked;
    double added;  // to each temperature as written
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

class UnitReadings : public testing::TestWithParam<ReadingCase> {};

TEST_P(UnitReadings, AddExactly273Point15WhereTheTextIsInCelsius)
{
    const ReadingCase& c = GetParam();
    const MeasuredCurve curve = readMeasuredCurve(c.header + points(26.5), {}, {}, {c.asked, ""});
    ASSERT_EQ(curve.temperatures.size(), 12U);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(curve.temperatures[k], (26.5 + 0.25 * k) + c.added) << k;
}

INSTANTIATE_TEST_SUITE_P(TemperatureUnit, UnitReadings,
                         testing::Values(ReadingCase{"NoHeader", "", kK, 0},
                                         ReadingCase{"NoHeaderInCelsius", "", kC, 273.15},
                                         ReadingCase{"UnitlessHeader", "T I\n", kK, 0},
                                         ReadingCase{"UnitlessHeaderInCelsius", "T I\n", kC, 273.15},
                                         ReadingCase{"CelsiusHeader", "T_C I_A\n", kK, 273.15},
                                         ReadingCase{"CelsiusHeaderInCelsius", "T (°C)\tI (A)\n", kC, 273.15},
                                         ReadingCase{"KelvinHeader", "T_K I_A\n", kK, 0}),
                         [](const testing::TestParamInfo<ReadingCase>& test) { return std::string(test.param.name); });

TEST(TemperatureUnit, TheChosenColumnsNameStatesTheUnit)
{
    std::string text = "I_A T_K T_C\n";
    for (int k = 0; k < 12; ++k)
        text += "1e-12 " + std::to_string(300 + k) + " " + std::to_string(-3 + k) + "\n";
    const MeasuredCurve curve = readMeasuredCurve(text, {"T_C", "1"}, {}, {});
    ASSERT_EQ(curve.temperatures.size(), 12U);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(curve.temperatures[k], (-3 + k) + 273.15) << k;
}

struct FaultCase {
    const char* name;
    std::string text;
    TemperatureUnit asked;
    std::string message;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class UnitFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(UnitFaults, RefuseWithTheirMessage)
{
    const FaultCase& c = GetParam();
    try {
        readMeasuredCurve(c.text, {}, {}, {c.asked, "for °C give --celsius"});
        FAIL() << "accepted";
    } catch (const CurveReadError& e) {
        EXPECT_EQ(e.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TemperatureUnit, UnitFaults,
    testing::Values(
        FaultCase{"KelvinHeaderInCelsius", "# run 3\nT_K\tI\n" + points(300), kC,
                  "the header at line 2 names the temperature 'T_K' in kelvin, but the temperatures were given as °C"},
        FaultCase{"AllBelowZeroKelvin", points(-40), kK,
                  "all temperatures are below 0 K: temperatures must be in kelvin; for °C give --celsius"},
        FaultCase{"SomeBelowZeroKelvin", points(-1), kK,
                  "line 1: the temperature -1.000000 is below 0 K: temperatures must be in kelvin; for °C give "
                  "--celsius"},
        FaultCase{"BelowZeroUnderAKelvinHeader", "T (K)\tI\n" + points(-40), kK,
                  "all temperatures are below 0 K: temperatures must be in kelvin"},
        FaultCase{"BelowAbsoluteZeroInCelsius", "-300 1e-12\n" + points(20), kC,
                  "line 1: the temperature -300 °C is below 0 K"},
        FaultCase{"StepBackInCelsius", "T_C I\n30 1e-12\n29 1e-12\n", kK,
                  "line 3: the temperature 29 °C steps back from 30 °C at line 2"}),
    [](const testing::TestParamInfo<FaultCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tsc::analysis

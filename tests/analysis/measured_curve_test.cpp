// SPDX-License-Identifier: MIT
// The reader of measured curves: each way a text is refused with its exact
// message, the layouts it accepts, and the values as strtod reads them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/measured_curve.h"

namespace tsc::analysis {
namespace {

// Lines "T 1e-12" for T = first, first + 1, ...
std::string dataLines(int count, int first = 300)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += std::to_string(first + k) + " 1e-12\n";
    return text;
}

struct ErrorCase {
    const char* name;
    std::string text;
    ColumnChoice columns;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ReaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ReaderErrors, RefuseWithTheirMessage)
{
    const ErrorCase& c = GetParam();
    try {
        readMeasuredCurve(c.text, c.columns);
        FAIL() << "accepted";
    } catch (const CurveReadError& e) {
        EXPECT_EQ(e.what(), c.message);
    }
}

const std::string kLongLine = "300 " + std::string(100, 'x');

INSTANTIATE_TEST_SUITE_P(
    MeasuredCurve, ReaderErrors,
    testing::Values(
        ErrorCase{"Empty", "", {}, "no data"}, ErrorCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", {}, "no data"},
        ErrorCase{"CommentsBlanksAndHeaderOnly", "# run 3\n\n \t\r\nT I\n", {}, "no data"},
        ErrorCase{"WordInsteadOfNumber", dataLines(3) + "3.1 x\n", {}, "line 4: '3.1 x' is not two numbers"},
        ErrorCase{"OneNumber", "# run 3\n\n300\n" + dataLines(10, 301), {}, "line 3: '300' is not two numbers"},
        ErrorCase{"TrailingLetters", dataLines(2) + "302 1e-12A\n", {}, "line 3: '302 1e-12A' is not two numbers"},
        ErrorCase{"DecimalComma", dataLines(2) + "302,5;1e-12\n", {}, "line 3: '302,5;1e-12' is not two numbers"},
        ErrorCase{"DecimalCommasAcrossATab",
                  "300,5\t2,54e-12\n" + dataLines(10, 301),
                  {},
                  "line 1: '300,5\t2,54e-12' looks like numbers with decimal commas: write decimal points (a comma "
                  "separates fields)"},
        ErrorCase{"DecimalCommaInOneOfThreeColumns",
                  dataLines(3) + "303 1e-12 0,5\n",
                  {},
                  "line 4: '303 1e-12 0,5' looks like numbers with decimal commas: write decimal points (a comma "
                  "separates fields)"},
        ErrorCase{"EmptyFieldBetweenCommas", "300,,1e-12\n", {}, "line 1: '300,,1e-12' is not two numbers"},
        ErrorCase{"SecondHeader", "T I\nT I\n", {}, "line 2: 'T I' is not two numbers"},
        ErrorCase{"LongLineCut",
                  dataLines(1) + kLongLine + "\n",
                  {},
                  "line 2: '300 " + std::string(56, 'x') + "\xE2\x80\xA6' is not two numbers"},
        ErrorCase{"ControlAndInvalidBytesShown",
                  "300 1e-12\n\v301 1e-12\r\n302 \xFF\xC0\xAF\n",
                  {},
                  "line 2: '\xEF\xBF\xBD"
                  "301 1e-12' is not two numbers"},
        ErrorCase{"InvalidBytesShown",
                  "300 1e-12\n302 \xFF\xC0\xAF\n",
                  {},
                  "line 2: '302 \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD' is not two numbers"},
        ErrorCase{"CarriageReturnInsideALine",
                  dataLines(1) + "301\r1e-12\n",
                  {},
                  "line 2: '301\xEF\xBF\xBD"
                  "1e-12' is not two numbers"},
        ErrorCase{
            "NaNTemperature", dataLines(3) + "nan 1e-12\n", {}, "line 4: the temperature 'nan' is not a finite number"},
        ErrorCase{
            "InfiniteCurrent", dataLines(3) + "303\t-inf\n", {}, "line 4: the current '-inf' is not a finite number"},
        ErrorCase{"CurrentBeyondTheDoubles",
                  dataLines(3) + "303 1e999\n",
                  {},
                  "line 4: the current '1e999' is not a finite number"},
        ErrorCase{"TemperatureFalls",
                  dataLines(12) + "# pause\n\n305 1e-12\n",
                  {},
                  "line 15: the temperature 305 K steps back from 311 K at line 12"},
        ErrorCase{"TemperatureRepeated",
                  "300 1e-12\n300.0 2e-12\n",
                  {},
                  "line 2: the temperature 300.0 K repeats 300 K at line 1"},
        ErrorCase{"NinePoints", dataLines(9), {}, "only 9 points: at least 10 are needed"},
        ErrorCase{"OnePoint", "T I\n300 1e-12\n", {}, "only 1 point: at least 10 are needed"},
        ErrorCase{
            "AllBelowZero", dataLines(12, -150), {}, "all temperatures are below 0 K: temperatures must be in kelvin"},
        ErrorCase{"AllBelowZeroAndFewPoints",
                  dataLines(3, -150),
                  {},
                  "all temperatures are below 0 K: temperatures must be in kelvin"},
        ErrorCase{"SomeBelowZero",
                  "# in C\n" + dataLines(20, -5),
                  {},
                  "line 2: the temperature -5 is below 0 K: temperatures must be in kelvin"},
        ErrorCase{"ColumnZero", dataLines(12), {"0", ""}, "no column 0: columns are numbered from 1"},
        ErrorCase{
            "SameColumnTwice", dataLines(12), {"2", "2"}, "the temperature and the current cannot both be column 2"},
        ErrorCase{"ColumnBeyondTheLine", dataLines(12), {"", "3"}, "line 1: '300 1e-12' has no column 3"},
        ErrorCase{"HugeColumnNumber",
                  dataLines(12),
                  {"99999999999999999999999", ""},
                  "line 1: '300 1e-12' has no column 99999999999999999999999"},
        ErrorCase{"NoNumberInAChosenColumn", "1 300 x\n", {"2", "3"}, "line 1: '1 300 x' has no number in column 3"},
        ErrorCase{"NameWithoutHeader", dataLines(12), {"T", "I"}, "no header line to find the column named 'T' in"},
        ErrorCase{"UnknownName",
                  "# run\nT I\n" + dataLines(12),
                  {"T", "J"},
                  "no column named 'J' in the header at line 2: 'T I'"},
        ErrorCase{"NameTwiceInTheHeader",
                  "T T I\n" + dataLines(12),
                  {"T", "I"},
                  "the header at line 1 names 'T' more than once"},
        ErrorCase{"NamesOfTheSameColumn",
                  "T I\n" + dataLines(12),
                  {"T", "1"},
                  "the temperature and the current cannot both be column 1 ('T')"},
        ErrorCase{"NamedColumnBeyondTheLine",
                  "n T I\n" + dataLines(12),
                  {"T", "I"},
                  "line 2: '300 1e-12' has no column 3 ('I')"}),
    [](const testing::TestParamInfo<ErrorCase>& test) { return std::string(test.param.name); });

// Twelve points whose texts read exactly: T = 300, 300.5, ...; I = (k + 1) / 1024.
constexpr int kPoints = 12;

double temperatureAt(int k) { return 300 + 0.5 * k; }
double currentAt(int k) { return (k + 1) / 1024.0; }

std::string formatted(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

struct LayoutCase {
    const char* name = "";
    std::string opening = {};  // before the first row
    std::string row = {};      // "{T}", "{I}" and "{N}" (the row's number) replaced
    std::string lineEnd = "\n";
    std::string between = {};  // after the fifth row
    ColumnChoice columns = {};
    bool finalLineEnd = true;
};

std::string layoutText(const LayoutCase& c)
{
    std::string text = c.opening;
    for (int k = 0; k < kPoints; ++k) {
        std::string row = c.row;
        const auto replace = [&](const std::string& key, const std::string& value) {
            for (std::size_t at; (at = row.find(key)) != std::string::npos;)
                row.replace(at, key.size(), value);
        };
        replace("{T}", formatted("%.1f", temperatureAt(k)));
        replace("{I}", formatted("%.10g", currentAt(k)));
        replace("{N}", std::to_string(k + 1));
        text += row;
        if (k + 1 < kPoints || c.finalLineEnd)
            text += c.lineEnd;
        if (k == 4)
            text += c.between;
    }
    return text;
}

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class ReaderLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(ReaderLayouts, ReadTheSamePoints)
{
    const std::string text = layoutText(GetParam());
    const MeasuredCurve curve = readMeasuredCurve(text, GetParam().columns);
    ASSERT_EQ(curve.temperatures.size(), std::size_t{kPoints}) << text;
    ASSERT_EQ(curve.currents.size(), std::size_t{kPoints});
    for (int k = 0; k < kPoints; ++k) {
        EXPECT_EQ(curve.temperatures[k], temperatureAt(k)) << k;
        EXPECT_EQ(curve.currents[k], currentAt(k)) << k;
    }
}

const std::string kBom = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    MeasuredCurve, ReaderLayouts,
    testing::Values(
        LayoutCase{.name = "Tabs", .row = "{T}\t{I}"}, LayoutCase{.name = "Commas", .row = "{T},{I}"},
        LayoutCase{.name = "Blanks", .row = "{T}   {I}"}, LayoutCase{.name = "Mixed", .row = " \t{T} , \t{I}\t "},
        LayoutCase{.name = "CommaAndBlank", .row = "{T}, {I}"},
        LayoutCase{.name = "CsvThenBlankSeparatedPair", .row = "{T},{I}\t7,5"},
        LayoutCase{.name = "Comments",
                   .opening = "# sample 7\n   # heated at 0.1 K/s\n\n",
                   .row = "{T} {I}",
                   .between = "\n \t\n# pause\n"},
        LayoutCase{.name = "Header", .opening = "T I\n", .row = "{T} {I}"},
        LayoutCase{.name = "HeaderAfterComments", .opening = "# sample 7\n\nTemperature,Current\n", .row = "{T},{I}"},
        LayoutCase{.name = "CrLf",
                   .opening = "# sample 7\r\nT\tI\r\n",
                   .row = "{T}\t{I}",
                   .lineEnd = "\r\n",
                   .between = "\r\n# pause\r\n"},
        LayoutCase{.name = "ByteOrderMark", .opening = kBom + "# sample 7\n", .row = "{T} {I}"},
        LayoutCase{.name = "ByteOrderMarkHeaderCrLf", .opening = kBom + "T,I\r\n", .row = "{T},{I}", .lineEnd = "\r\n"},
        LayoutCase{.name = "NoFinalLineEnd", .row = "{T} {I}", .finalLineEnd = false},
        LayoutCase{.name = "UnusedWordsAfter", .row = "{T} {I} ok"},
        LayoutCase{.name = "ExtraColumnsByNumber", .row = "{N}\t{T}\t{I}\t7", .columns = {"2", "3"}},
        LayoutCase{.name = "ExtraColumnsByName", .opening = "n T I U\n", .row = "{N} {T} {I} 7", .columns = {"T", "I"}},
        LayoutCase{.name = "NamesWithSpaces",
                   .opening = "Temperature (K)\tCurrent (A)\n",
                   .row = "{T}\t{I}",
                   .columns = {"Temperature (K)", "Current (A)"}},
        LayoutCase{.name = "SwappedColumns", .row = "{I},{T}", .columns = {"2", "1"}},
        LayoutCase{.name = "EmptyCsvField", .opening = "T,,I\n", .row = "{T},,{I}", .columns = {"T", "I"}},
        LayoutCase{.name = "CurrentChosenOnly", .row = "{T} 0 {I}", .columns = {"", "3"}}),
    [](const testing::TestParamInfo<LayoutCase>& test) { return std::string(test.param.name); });

// Numbers as strtod reads them in the C locale, each text a whole field.
TEST(MeasuredCurve, ReadsExactValues)
{
    struct Point {
        const char* temperature;
        const char* current;
        double t;
        double i;
    };
    const std::vector<Point> points = {
        {"0", "0.1", 0, 0.1},
        {"1e-3", "-2.5E-3", 1e-3, -2.5e-3},
        {".5", "+7", 0.5, 7},
        {"5.", "0x1p-3", 5, 0.125},
        {"77.35", "1e-320", 77.35, 1e-320},
        {"273.15", "1e-400", 273.15, 0},
        {"+300", "123456789012345678901234567890", 300, 123456789012345678901234567890.0},
        {"4.2e2", "2.2250738585072011e-308", 420, 2.2250738585072011e-308},
        {"0x1.8p9", "1.7976931348623157e308", 768, 1.7976931348623157e308},
        {"1000.0000000000001", "-0", 1000.0000000000001, -0.0},
    };
    std::string text;
    for (const Point& p : points)
        text += std::string(p.temperature) + "\t" + p.current + "\n";
    const MeasuredCurve curve = readMeasuredCurve(text);
    ASSERT_EQ(curve.temperatures.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(curve.temperatures[k], points[k].t) << points[k].temperature;
        EXPECT_EQ(curve.currents[k], points[k].i) << points[k].current;
        EXPECT_EQ(std::signbit(curve.currents[k]), std::signbit(points[k].i)) << points[k].current;
    }
}

// A sigma column by name or number, past comments and blank lines, in the
// file's order; its faults name their line.
TEST(MeasuredCurve, ReadsASigmaColumn)
{
    const std::string text = "# counts\nT\tI\tdI\n300\t4\t2\n\n301\t9\t3e0\n302\t1\t0x1p-1\n";
    const std::vector<double> expected = {2, 3, 0.5};
    EXPECT_EQ(readSigmaColumn(text, "dI"), expected);
    EXPECT_EQ(readSigmaColumn(text, "3"), expected);
    struct Fault {
        std::string text;
        std::string column;
        std::string message;
    };
    const Fault faults[] = {
        {text, "sigma", "no column named 'sigma' in the header at line 2: 'T\tI\tdI'"},
        {"300\t4\t2\n", "dI", "no header line to find the column named 'dI' in"},
        {"300\t4\t2\n301\t9\n", "3", "line 2: '301\t9' has no column 3"},
        {"300\t4\tx\n", "3", "line 1: '300\t4\tx' has no number in column 3"},
        {"300\t4\t2\n301\t9\t-1\n", "3", "line 2: the sigma '-1' must be a finite number above 0"},
        {"300\t4\tinf\n", "3", "line 1: the sigma 'inf' must be a finite number above 0"},
        {"300\t4\t0\n", "0", "no column 0: columns are numbered from 1"},
    };
    for (const Fault& fault : faults) {
        try {
            readSigmaColumn(fault.text, fault.column);
            ADD_FAILURE() << "read " << fault.text;
        } catch (const CurveReadError& e) {
            EXPECT_EQ(e.what(), fault.message);
        }
    }
}

}  // namespace
}  // namespace tsc::analysis

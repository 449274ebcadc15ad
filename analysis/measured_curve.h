// SPDX-License-Identifier: MIT
#pragma once
// A measured glow curve as a text file gives it: temperature (K) and current
// (A) in columns separated by a tab, commas or blanks; lines starting with
// "#" are comments; one optional header line of words; blank lines are
// ignored; "." is the decimal point.
//
// In detail:
// - A run of blanks (spaces, tabs) and commas separates two fields; each
//   comma past the first in one run leaves an empty field, so ",," keeps a
//   CSV file's columns in place. Blanks at either end of a line are ignored.
// - A line whose first character past the blanks is "#" is a comment; a line
//   of blanks only is ignored. Lines end in LF or CR LF; a UTF-8 byte order
//   mark may open the text. Lines are numbered from 1, every line counted
//   (analysis/table_text.h, which the fit's start values are read by too).
// - The first line that is neither is the header if none of its fields is a
//   number. Its names are separated like the fields, except that when it
//   holds a tab or a comma, spaces alone do not separate ("T (K)<tab>I (A)"
//   names "T (K)" and "I (A)"). Every other such line is a data point.
// - A field is a number when strtod in the C locale reads all of it (so
//   "+1", ".5", "1e-12" and "0x1p-3" are numbers, "1,5" is two fields and
//   " 1" none), whatever locale the program has set. Fields of columns not
//   chosen may hold anything.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/temperature_unit.h"

namespace tsc::analysis {

struct MeasuredCurve {
    std::vector<double> temperatures;  // K, strictly increasing
    std::vector<double> currents;      // A
};

// Which columns hold the temperature and the current: 1-based numbers, or
// names from the header line ("--columns T,I" gives {"T", "I"}). Empty
// texts mean the first two columns. A text of digits only is a number; any
// other is a name, matched exactly against the header's names.
struct ColumnChoice {
    std::string temperature;
    std::string current;
};

// Fewer points than this cannot be analysed.
inline constexpr std::size_t kFewestPoints = 10;

// Why a text is not a measured curve, in one line: the line number (from 1)
// and its text where a line is at fault ("line 12: '3.1 x' is not two
// numbers", "line 7: the current 'nan' is not a finite number",
// "line 40: the temperature 301 K steps back from 302 K at line 39"), else
// what is wrong as a whole ("no data", "only 7 points: at least 10 are
// needed"). Texts from the file are shown cut to 60 characters with "…",
// and with bytes that are no UTF-8 and control characters but the tab as
// U+FFFD. The first fault in the file's order is reported; then, of the
// whole: no data, temperatures below 0 K, too few points.
//
// Temperatures below 0 K are their own error, with a hint at the likely
// cause: "all temperatures are below 0 K: temperatures must be in kelvin"
// when all are (degrees Celsius, most likely), else "line 3: the
// temperature -12.5 is below 0 K: temperatures must be in kelvin" for the
// first one, each followed by the scale's advice ("; for °C give
// --celsius") unless the header states kelvin; with the temperatures in °C,
// "line 3: the temperature -300 °C is below 0 K". A file that fails for another reason gets no hint. The checks
// of the values are those of analysis/curve_fault.h, which the Python
// module applies to its arrays.
class CurveReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether points must come in increasing temperature. With `sort` they may
// come in any order (to be sorted by analysis/curve_sorting.h): a
// temperature below 0 K is then a fault of its point, as the first point
// of the file need not be the lowest. Without, `advice` follows the
// refusal of a step back ("give --sort to sort the points by temperature").
// How sorting makes the points of one temperature one point: a current is
// a rate, their mean; counts are one channel counted in parts, their sum.
enum class EqualTemperatures { Mean, Sum };

struct TemperatureOrder {
    bool sort = false;
    std::string advice;
    EqualTemperatures equal = EqualTemperatures::Mean;
};

// Reads the whole text of a file. Throws CurveReadError. With `order.sort`
// the points may come in any order: they are sorted by temperature, those
// of equal temperature made one by `order.equal` (analysis/curve_sorting.h), and the count
// of at least kFewestPoints is of the sorted points.
//
// The temperatures are in `scale.unit`, unless the header states a unit in
// the temperature column's name (analysis/temperature_unit.h): °C there
// converts them as °C asked for does (t + 273.15), kelvin there against °C
// asked for is refused ("the header at line 1 names the temperature 'T_K'
// in kelvin, but the temperatures were given as °C"). Messages write a
// point's temperature as the file does, with its unit.
MeasuredCurve readMeasuredCurve(std::string_view text, const ColumnChoice& columns = {});
MeasuredCurve readMeasuredCurve(std::string_view text, const ColumnChoice& columns, const TemperatureOrder& order,
                                const TemperatureScale& scale = {});

// One standard deviation of each point's current, from the column `sigma`
// (a 1-based number or a header name, as ColumnChoice's), in the file's
// order: one per data line, as readMeasuredCurve reads them without
// sorting. Throws CurveReadError naming the line where the column is
// missing or holds no number, or one not finite and above 0 ("line 7: the
// sigma '0' must be a finite number above 0").
std::vector<double> readSigmaColumn(std::string_view text, const std::string& sigma);
// The same, refusing a sigma column that is the temperature's or the
// current's of `columns`, by number or by the header's name ("the sigma
// column 1 ('T_K') is the temperature column: sigma needs a column of its
// own").
std::vector<double> readSigmaColumn(std::string_view text, const std::string& sigma, const ColumnChoice& columns);

}  // namespace tsc::analysis

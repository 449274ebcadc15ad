#pragma once
// A measured glow curve as a text file gives it: temperature (K) and current
// (A) in columns separated by a tab, commas or blanks; lines starting with
// "#" are comments; one optional header line of words; blank lines are
// ignored; "." is the decimal point.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tsc::analysis {

struct MeasuredCurve {
    std::vector<double> temperatures;  // K, strictly increasing
    std::vector<double> currents;      // A
};

// Which columns hold the temperature and the current: 1-based numbers, or
// names from the header line ("--columns T,I" gives {"T", "I"}). Empty
// texts mean the first two columns.
struct ColumnChoice {
    std::string temperature;
    std::string current;
};

// Fewer points than this cannot be analysed.
inline constexpr std::size_t kFewestPoints = 10;

// Why a text is not a measured curve, in one line: the line number (from 1)
// and its text where a line is at fault ("line 12: '3.1 x' is not two
// numbers"), else what is wrong as a whole ("fewer than 10 points",
// "temperatures must increase: 301 after 302 at line 40", "all temperatures
// are below 0 K: temperatures must be in kelvin").
class CurveReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the whole text of a file. Throws CurveReadError.
MeasuredCurve readMeasuredCurve(std::string_view text, const ColumnChoice& columns = {});

}  // namespace tsc::analysis

// SPDX-License-Identifier: MIT
#include "analysis/measured_curve.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "analysis/curve_fault.h"
#include "analysis/curve_sorting.h"
#include "analysis/table_text.h"

namespace tsc::analysis {
namespace {

// Long lines are cut in messages: enough to recognise the line.
constexpr std::size_t kShownCharacters = 60;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

// The length of the well-formed UTF-8 character at the start of `s`, or 0.
std::size_t utf8Length(std::string_view s)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;   // the range of the second byte, narrower for
    unsigned char high = 0xBF;  // some leads: no overlong forms, no surrogates
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF)
            return 0;
    return length;
}

// A text from the file as a message shows it: valid UTF-8 on one line (other
// bytes and control characters but the tab become U+FFFD), cut after
// kShownCharacters characters with an ellipsis.
std::string shown(std::string_view text)
{
    std::string result;
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters == kShownCharacters) {
            result += kEllipsis;
            break;
        }
        const std::size_t length = utf8Length(text);
        const unsigned char c = static_cast<unsigned char>(text.front());
        if (length == 0 || (length == 1 && ((c < 0x20 && c != '\t') || c == 0x7F))) {
            result += kReplacement;
            text.remove_prefix(1);
        } else {
            result += text.substr(0, length);
            text.remove_prefix(length);
        }
        ++characters;
    }
    return result;
}

std::string quoted(std::string_view text) { return "'" + shown(text) + "'"; }

// Numbers as strtod reads them in the C locale, whatever locale the program
// has set (a window toolkit sets the user's, and with it perhaps a decimal
// comma).
class CLocaleNumbers {
public:
    CLocaleNumbers() : locale_(newlocale(LC_ALL_MASK, "C", locale_t{}))
    {
        if (locale_ == locale_t{})
            throw std::bad_alloc();
    }
    ~CLocaleNumbers() { freelocale(locale_); }
    CLocaleNumbers(const CLocaleNumbers&) = delete;
    CLocaleNumbers& operator=(const CLocaleNumbers&) = delete;

    // The whole field as one number, else nothing. strtod would skip leading
    // white space, so a field that starts with any is no number.
    std::optional<double> read(std::string_view field) const
    {
        if (field.empty() || std::string_view(" \t\n\v\f\r").find(field.front()) != std::string_view::npos)
            return std::nullopt;
        const std::string copy(field);  // strtod needs the terminating zero
        char* end = nullptr;
        const double value = strtod_l(copy.c_str(), &end, locale_);
        if (end != copy.c_str() + copy.size())
            return std::nullopt;
        return value;
    }

private:
    locale_t locale_;
};

// "300,5" or "-2,54e-12": a number with a decimal comma, one comma with a
// digit on either side.
bool isDecimalCommaNumber(std::string_view token, const CLocaleNumbers& numbers)
{
    const std::size_t comma = token.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == token.size() ||
        token.find(',', comma + 1) != std::string_view::npos)
        return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(token[comma - 1]) || !digit(token[comma + 1]))
        return false;
    std::string pointed(token);
    pointed[comma] = '.';
    return numbers.read(pointed).has_value();
}

// A line of two or more blank-separated numbers, some written with decimal
// commas ("300,5<tab>2,54e-12"): split at the commas it would read as other
// numbers than the writer meant, so it is refused rather than misread.
bool looksLikeDecimalCommas(std::string_view line, const CLocaleNumbers& numbers)
{
    std::size_t tokens = 0;
    bool comma = false;
    std::size_t k = 0;
    while (k < line.size()) {
        if (isBlank(line[k])) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        const std::string_view token = line.substr(k, end - k);
        if (isDecimalCommaNumber(token, numbers))
            comma = true;
        else if (!numbers.read(token))
            return false;
        ++tokens;
        k = end;
    }
    return comma && tokens >= 2;
}

// A column of the file, from 0, and how the caller named it.
struct Column {
    std::size_t index = 0;
    std::string number;  // as chosen, for messages; empty when chosen by name
    std::string name;    // empty when chosen by number
    bool resolved = false;
};

Column parseChoice(const std::string& choice, std::size_t defaultIndex)
{
    Column column;
    if (choice.empty()) {
        column.index = defaultIndex;
        column.number = std::to_string(defaultIndex + 1);
        column.resolved = true;
        return column;
    }
    if (!std::all_of(choice.begin(), choice.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        column.name = choice;
        return column;
    }
    // Saturating: a number beyond any line's fields is reported at that line.
    std::size_t number = 0;
    constexpr std::size_t kLargest = std::numeric_limits<std::size_t>::max();
    for (char c : choice) {
        const auto digit = static_cast<std::size_t>(c - '0');
        number = number > (kLargest - digit) / 10 ? kLargest : number * 10 + digit;
    }
    if (number == 0)
        throw CurveReadError("no column " + shown(choice) + ": columns are numbered from 1");
    column.index = number - 1;
    column.number = choice;
    column.resolved = true;
    return column;
}

std::string describe(const Column& column)
{
    if (column.name.empty())
        return "column " + shown(column.number);
    return "column " + std::to_string(column.index + 1) + " (" + quoted(column.name) + ")";
}

void requireDistinct(const Column& temperature, const Column& current)
{
    if (temperature.index == current.index)
        throw CurveReadError("the temperature and the current cannot both be " + describe(temperature));
}

// Finds the columns chosen by name in the header line.
void resolveNames(Column& column, const std::vector<std::string_view>& names, std::string_view header,
                  std::size_t headerLine)
{
    if (column.resolved)
        return;
    const auto found = std::find(names.begin(), names.end(), column.name);
    const std::string where = "the header at line " + std::to_string(headerLine);
    if (found == names.end())
        throw CurveReadError("no column named " + quoted(column.name) + " in " + where + ": " + quoted(header));
    if (std::find(found + 1, names.end(), column.name) != names.end())
        throw CurveReadError(where + " names " + quoted(column.name) + " more than once");
    column.index = static_cast<std::size_t>(found - names.begin());
    column.resolved = true;
}

void requireNoNames(const Column& column)
{
    if (!column.resolved)
        throw CurveReadError("no header line to find the column named " + quoted(column.name) + " in");
}

std::string lineError(std::size_t line, const std::string& what)
{
    return "line " + std::to_string(line) + ": " + what;
}

// The points a message may name while the file is read: the first, the one
// before the last and the last, by their lines and fields as written.
class ReadPoints final : public CurvePointNames {
public:
    void add(std::size_t line, std::string_view temperature, std::string_view current)
    {
        if (count_ == 0)
            first_ = {line, temperature, current};
        previous_ = last_;
        last_ = {line, temperature, current};
        ++count_;
    }

    std::string place(std::size_t point) const override { return "line " + std::to_string(at(point).line); }
    std::string temperatureText(std::size_t point) const override { return shown(at(point).temperature); }
    std::string currentText(std::size_t point) const override { return shown(at(point).current); }

private:
    struct Point {
        std::size_t line = 0;
        std::string_view temperature;
        std::string_view current;
    };

    const Point& at(std::size_t point) const
    {
        if (point + 1 == count_)
            return last_;
        if (point + 2 == count_)
            return previous_;
        if (point == 0)
            return first_;
        throw std::logic_error("the reader keeps only the first and the last two points");
    }

    Point first_;
    Point previous_;
    Point last_;
    std::size_t count_ = 0;
};

// The reading of one text: the columns chosen, the points so far.
class CurveReader {
public:
    CurveReader(const ColumnChoice& columns, const TemperatureOrder& order, const TemperatureScale& scale)
        : temperature_(parseChoice(columns.temperature, 0)),
          current_(parseChoice(columns.current, 1)),
          order_(order),
          scale_(scale)
    {
        if (temperature_.resolved && current_.resolved)
            requireDistinct(temperature_, current_);
    }

    // The first line with content: the header when none of its fields is a
    // number, the columns named there then found. Whether it was.
    bool takeHeader(const TableLine& line)
    {
        const std::string_view text = trimBlanks(line.text);
        const std::vector<std::string_view> fields = splitFields(text, true);
        const auto isNumber = [&](std::string_view f) { return numbers_.read(f).has_value(); };
        if (std::any_of(fields.begin(), fields.end(), isNumber)) {
            requireNoNames(temperature_);
            requireNoNames(current_);
            return false;
        }
        const bool spacesSeparate = text.find_first_of("\t,") == std::string_view::npos;
        const std::vector<std::string_view> names = splitFields(text, spacesSeparate);
        resolveNames(temperature_, names, text, line.number);
        resolveNames(current_, names, text, line.number);
        requireDistinct(temperature_, current_);
        if (temperature_.index < names.size())
            takeHeaderUnit(names[temperature_.index], line.number);
        return true;
    }

    // Each point as it comes: the first fault in the file's order.
    void addPoint(const TableLine& line)
    {
        const std::string_view text = trimBlanks(line.text);
        if (looksLikeDecimalCommas(text, numbers_))
            throw CurveReadError(lineError(line.number, quoted(text) +
                                                            " looks like numbers with decimal commas: write decimal "
                                                            "points (a comma separates fields)"));
        const std::vector<std::string_view> fields = splitFields(text, true);
        const auto [temperatureText, t] = field(temperature_, fields, line.number, text);
        const auto [currentText, i] = field(current_, fields, line.number, text);
        curve_.temperatures.push_back(toKelvin(t, scale_.unit));
        curve_.currents.push_back(i);
        points_.add(line.number, temperatureText, currentText);
        if (const std::optional<std::string> fault =
                pointFault(curve_, curve_.temperatures.size() - 1, points_, order_, scale_))
            throw CurveReadError(*fault);
    }

    MeasuredCurve finish()
    {
        if (order_.sort)
            curve_ = sortedByTemperature(curve_, order_.equal);
        if (const std::optional<std::string> fault = wholeCurveFault(curve_, points_, scale_))
            throw CurveReadError(*fault);
        return std::move(curve_);
    }

private:
    // A unit in the temperature column's name: °C converts, kelvin needs no
    // hint of °C; kelvin against °C asked for is the file's fault.
    void takeHeaderUnit(std::string_view name, std::size_t lineNumber)
    {
        const std::optional<TemperatureUnit> unit = unitOfHeaderName(name);
        if (!unit)
            return;
        if (*unit == TemperatureUnit::kelvin && scale_.unit == TemperatureUnit::celsius)
            throw CurveReadError("the header at line " + std::to_string(lineNumber) + " names the temperature " +
                                 quoted(name) +
                                 " in kelvin, but the temperatures were given as \xC2\xB0"
                                 "C");
        scale_.unit = *unit;
        scale_.celsiusAdvice.clear();
    }

    std::pair<std::string_view, double> field(const Column& column, const std::vector<std::string_view>& fields,
                                              std::size_t lineNumber, std::string_view text) const
    {
        const bool firstTwo = temperature_.index == 0 && current_.index == 1;
        const std::optional<double> value =
            column.index < fields.size() ? numbers_.read(fields[column.index]) : std::nullopt;
        if (!value) {
            const std::string what =
                column.index >= fields.size() ? " has no " + describe(column) : " has no number in " + describe(column);
            throw CurveReadError(lineError(lineNumber, quoted(text) + (firstTwo ? " is not two numbers" : what)));
        }
        return {fields[column.index], *value};
    }

    Column temperature_;
    Column current_;
    TemperatureOrder order_;
    TemperatureScale scale_;
    const CLocaleNumbers numbers_;
    MeasuredCurve curve_;
    ReadPoints points_;
};

// The sigma column of each data line: the header (if any) as the curve's
// reader takes it, then the column's field on every other line.
// The sigma column, where it is neither of `refused` (the temperature's
// and the current's; none when empty).
std::vector<double> sigmaColumnOf(std::string_view text, Column column, std::vector<Column> refused = {})
{
    const CLocaleNumbers numbers;
    TableLines lines(text);
    std::optional<TableLine> line = lines.next();
    if (line) {
        const std::string_view header = trimBlanks(line->text);
        const std::vector<std::string_view> fields = splitFields(header, true);
        const auto isNumber = [&](std::string_view f) { return numbers.read(f).has_value(); };
        if (std::none_of(fields.begin(), fields.end(), isNumber)) {
            const bool spacesSeparate = header.find_first_of("\t,") == std::string_view::npos;
            const std::vector<std::string_view> names = splitFields(header, spacesSeparate);
            resolveNames(column, names, header, line->number);
            for (Column& other : refused)
                resolveNames(other, names, header, line->number);
            line = lines.next();
        }
    }
    requireNoNames(column);
    for (std::size_t k = 0; k < refused.size(); ++k) {
        requireNoNames(refused[k]);
        if (refused[k].index == column.index)
            throw CurveReadError("the sigma " + describe(column) + " is the " + (k == 0 ? "temperature" : "signal") +
                                 " column: sigma needs a column of its own");
    }
    std::vector<double> sigmas;
    for (; line; line = lines.next()) {
        const std::string_view lineText = trimBlanks(line->text);
        const std::vector<std::string_view> fields = splitFields(lineText, true);
        if (column.index >= fields.size())
            throw CurveReadError(lineError(line->number, quoted(lineText) + " has no " + describe(column)));
        const std::optional<double> value = numbers.read(fields[column.index]);
        if (!value)
            throw CurveReadError(lineError(line->number, quoted(lineText) + " has no number in " + describe(column)));
        if (!(*value > 0) || !std::isfinite(*value))
            throw CurveReadError(lineError(line->number, "the sigma " + quoted(fields[column.index]) +
                                                             " must be a finite number above 0"));
        sigmas.push_back(*value);
    }
    return sigmas;
}

}  // namespace

std::vector<double> readSigmaColumn(std::string_view text, const std::string& sigma)
{
    return sigmaColumnOf(text, parseChoice(sigma, 2));
}

std::vector<double> readSigmaColumn(std::string_view text, const std::string& sigma, const ColumnChoice& columns)
{
    return sigmaColumnOf(text, parseChoice(sigma, 2),
                         {parseChoice(columns.temperature, 0), parseChoice(columns.current, 1)});
}

MeasuredCurve readMeasuredCurve(std::string_view text, const ColumnChoice& columns)
{
    return readMeasuredCurve(text, columns, TemperatureOrder{});
}

MeasuredCurve readMeasuredCurve(std::string_view text, const ColumnChoice& columns, const TemperatureOrder& order,
                                const TemperatureScale& scale)
{
    CurveReader reader(columns, order, scale);
    TableLines lines(text);
    std::optional<TableLine> line = lines.next();
    if (line && reader.takeHeader(*line))
        line = lines.next();
    for (; line; line = lines.next())
        reader.addPoint(*line);
    return reader.finish();
}

}  // namespace tsc::analysis

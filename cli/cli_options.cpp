#include "cli/cli_options.h"

#include <algorithm>
#include <cctype>

namespace tsc::cli {
namespace {

std::optional<size_t> inputIndex(const std::string& option)
{
    for (size_t k = 0; k < kCurveInputCount; ++k)
        if (option == std::string("--") + kCurveInputFields[k].key)
            return k;
    return std::nullopt;
}

// "  --start TEXT       start temperature [K]          (default 200)"
std::string inputOptionLines()
{
    std::string lines;
    for (const CurveInputField& field : kCurveInputFields) {
        std::string option = std::string("  --") + field.key + " TEXT";
        std::string meaning = field.description;
        if (*field.unit)
            meaning += std::string(" ") + field.unit;
        option.resize(std::max<size_t>(option.size() + 1, 21), ' ');
        meaning.resize(std::max<size_t>(meaning.size() + 1, 31), ' ');
        lines += option + meaning + "(default " + field.defaultText + ")\n";
    }
    return lines;
}

// Exactly one character of one byte: a UTF-8 text of one ASCII character.
bool isSingleByteCharacter(const std::string& text)
{
    return text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80;
}

// A decimal separator must not read as part of a number or of the row: no
// digit, letter (the exponent's E), sign, blank or control character. What
// is left is ASCII punctuation but + and -, whatever the locale.
bool isUsableDecimalSeparator(char separator)
{
    const auto c = static_cast<unsigned char>(separator);
    const bool visible = c > ' ' && c < 0x7f;
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return visible && !alphanumeric && c != '+' && c != '-';
}

bool endsWithIgnoringCase(const std::string& text, const std::string& lowerSuffix)
{
    if (text.size() < lowerSuffix.size())
        return false;
    const std::string tail = text.substr(text.size() - lowerSuffix.size());
    for (size_t k = 0; k < tail.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(tail[k])) != lowerSuffix[k])
            return false;
    return true;
}

}  // namespace

std::optional<PlotFormat> plotFormatOf(const std::string& path)
{
    if (endsWithIgnoringCase(path, ".png"))
        return PlotFormat::Png;
    if (endsWithIgnoringCase(path, ".svg"))
        return PlotFormat::Svg;
    return std::nullopt;
}

CliOptions parseOptions(const std::vector<std::string>& arguments)
{
    CliOptions options;

    for (size_t a = 0; a < arguments.size(); ++a) {
        const std::string& option = arguments[a];
        auto value = [&]() -> const std::string& {
            if (a + 1 >= arguments.size())
                throw UsageError{"missing value after " + option};
            return arguments[++a];
        };
        if (option == "--help") {
            options.help = true;
        } else if (option == "--precise") {
            options.precise = true;
        } else if (option == "--no-header") {
            options.header = false;
        } else if (option == "--decimal") {
            const std::string& separator = value();
            if (!isSingleByteCharacter(separator))
                throw UsageError{"--decimal takes exactly one single-byte character"};
            if (!isUsableDecimalSeparator(separator[0]))
                throw UsageError{"--decimal takes a punctuation character other than + and -, such as . or ,"};
            options.decimalSeparator = separator[0];
        } else if (option == "--plot") {
            const std::string& path = value();
            const std::optional<PlotFormat> format = plotFormatOf(path);
            if (!format)
                throw UsageError{"--plot takes a file name ending in .png or .svg"};
            options.plot = PlotRequest{path, *format};
        } else if (const auto index = inputIndex(option)) {
            options.texts[*index] = value();
        } else {
            throw UsageError{"unknown option " + option};
        }
    }
    return options;
}

std::string usageText()
{
    return "usage: tscsim-cli [options]\n"
           "Simulates the thermally stimulated current of one trap level heated at a\n"
           "constant rate and prints one line per temperature: T, current, peak.\n"
           "\n" +
           inputOptionLines() +
           "  --decimal C        decimal separator for reading and showing (default .)\n"
           "  --precise          currents and peaks as %.17g instead of the display text\n"
           "  --no-header        omit the header line\n"
           "  --plot FILE        after the rows, draw the window's chart of them, 409x274\n"
           "                     pixels, to FILE as PNG or SVG by its extension (.png,\n"
           "                     .svg, any case); also after a failure, with the rows\n"
           "                     so far. Thousands are grouped by \",\" (by \".\" under\n"
           "                     --decimal ,). Needs no display.\n"
           "  --help             show this help\n"
           "\n"
           "Exit status: 0 done, 1 an input or the computation failed or the plot could\n"
           "not be written, 2 bad usage.\n";
}

}  // namespace tsc::cli

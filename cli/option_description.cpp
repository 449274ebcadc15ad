// SPDX-License-Identifier: MIT
#include "cli/option_description.h"

#include <algorithm>
#include <utility>

namespace tsc::cli {
namespace {

// Builds option rows and derives two things from them: the definitions the parser reads and the
// text the help prints. The builder functions fill a row, and the modifiers each take a temporary
// row and move it on, so calls can be chained. For the help, the option's name is laid over the
// blank left column of its first line, and the default is then fitted onto its last.
constexpr std::size_t kHelpColumn = 22;
constexpr std::size_t kWidestLine = 80;

// The width is the larger of the text plus one space and the help column: "  --rate=K" has 10
// characters and is padded to 22, while a text of 22 characters becomes 23.
std::string optionColumn(const OptionDescription& description)
{
    std::string text = description.id == 'h' ? "  -h, --" : "  --";
    text += description.name;
    if (!description.placeholder.empty())
        text += "=" + description.placeholder;
    text.resize(std::max(text.size() + 1, kHelpColumn), ' ');
    return text;
}

// `line` (without its line break) with "(default …)" where `place` puts it.
std::string withDefault(const std::string& line, const std::string& defaultText, DefaultPlace place)
{
    const std::string shown = "(default " + defaultText + ")";
    const std::size_t column = static_cast<std::size_t>(place.column);
    // For the End anchor the start is counted back from the column: "(default 1)" has 11
    // characters, so ending at 75 means 64 characters before it. The size test keeps the unsigned
    // subtraction from wrapping; a default too long for that starts after `column` characters
    // instead.
    const std::size_t wanted =
        place.anchor == DefaultPlace::Anchor::End && column > shown.size() ? column - shown.size() : column;
    // With that 11-character default, a line of 70 would reach 82 and the default moves to its own
    // line; a line of 66 reaches 78 and keeps it, one space after the text, although that passes
    // column 75.
    if (line.size() + 1 + shown.size() > kWidestLine)
        return line + "\n" + std::string(std::max(wanted, kHelpColumn), ' ') + shown;
    return line + std::string(std::max(wanted, line.size() + 1) - line.size(), ' ') + shown;
}

}  // namespace

OptionDescription OptionDescription::byDefault(std::string text, DefaultPlace place) &&
{
    defaultText = std::move(text);
    defaultPlace = place;
    return std::move(*this);
}

OptionDescription OptionDescription::completingFileNames() &&
{
    completes = ValueCompletion::FileName;
    return std::move(*this);
}

OptionDescription OptionDescription::completingWords(std::vector<std::string> values) &&
{
    completes = ValueCompletion::Words;
    words = std::move(values);
    return std::move(*this);
}

OptionDescription OptionDescription::repeating() &&
{
    repeats = true;
    return std::move(*this);
}

OptionDescription valueOption(int id, std::string name, std::string placeholder, std::vector<std::string> help)
{
    OptionDescription description;
    description.id = id;
    description.name = std::move(name);
    description.placeholder = std::move(placeholder);
    description.help = std::move(help);
    return description;
}

OptionDescription flagOption(int id, std::string name, std::vector<std::string> help)
{
    // The empty placeholder is what marks a flag: optionDefinitionsOf reads it as "takes no
    // value".
    return valueOption(id, std::move(name), "", std::move(help));
}

OptionDescription helpOption() { return flagOption('h', "help", {"show this help and exit"}); }

DefaultPlace endingAt(int column) { return {DefaultPlace::Anchor::End, column}; }

DefaultPlace startingAt(int column) { return {DefaultPlace::Anchor::Start, column}; }

std::vector<OptionDefinition> optionDefinitionsOf(const std::vector<OptionDescription>& descriptions)
{
    std::vector<OptionDefinition> definitions;
    for (const OptionDescription& description : descriptions)
        definitions.push_back(
            {description.name, !description.placeholder.empty(), description.id, description.repeats});
    return definitions;
}

std::string optionLines(const std::vector<OptionDescription>& descriptions)
{
    std::string lines;
    for (const OptionDescription& description : descriptions) {
        std::vector<std::string> rows;
        for (const std::string& help : description.help)
            rows.push_back(std::string(kHelpColumn, ' ') + help);
        // Guarantees a first row to carry the option's name and a last row to carry the default.
        if (rows.empty())
            rows.emplace_back(kHelpColumn, ' ');
        // Replaces exactly the blank indent; a longer option column makes the row grow and pushes
        // its help text to the right. This comes before the default is placed, because withDefault
        // measures the finished row, and with one line of help both share it.
        rows.front().replace(0, kHelpColumn, optionColumn(description));
        rows.front().erase(rows.front().find_last_not_of(' ') + 1);  // a flag without help
        if (!description.defaultText.empty())
            rows.back() = withDefault(rows.back(), description.defaultText, description.defaultPlace);
        for (const std::string& row : rows)
            lines += row + "\n";
    }
    return lines;
}

}  // namespace tsc::cli
